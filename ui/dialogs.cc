// The dialog utilities every window shares: message and question boxes that
// wait in a nested event loop, the file-selection dialog with its file-name
// rules, opening output files, and small widget services.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/PanedW.h>
#include <Xm/Protocols.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>
#include <X11/xpm.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ogld_ui.h"

namespace {

constexpr int OGLD_WAITING = 65535;

// A message box and the answer word its buttons set.
struct Box {
    Widget dialog;
    int answer;
    bool busy;
    int okValue;   // what OK answers: 0 for the warning, 1 for the questions
};
Box OGLDwarningBox{};
Box OGLDquestionBox{};
Box OGLDquestion2Box{};

enum BoxKind { BOX_WARNING, BOX_QUESTION, BOX_QUESTION2 };

struct BoxAnswer {
    Box *box;
    int value;
};

void AnswerOk(Widget, XtPointer client, XtPointer)
{
    Box *box = static_cast<Box *>(client);
    box->answer = box->okValue;
}

void AnswerCancel(Widget, XtPointer client, XtPointer)
{
    static_cast<Box *>(client)->answer = 0;
}

// The window manager's close of a box answers as Cancel, so a box closed
// that way never leaves its loop waiting.
void AnswerClose(Widget, XtPointer client, XtPointer)
{
    static_cast<Box *>(client)->answer = 0;
}

// Build a box as a child of the top-level widget.
void MakeBox(Box *box, BoxKind kind, unsigned char style)
{
    Arg args[4];
    int n = 0;
    XtSetArg(args[n], XmNautoUnmanage, False); ++n;
    XtSetArg(args[n], XmNdialogStyle, style); ++n;
    XtSetArg(args[n], XmNdeleteResponse, XmDO_NOTHING); ++n;
    box->okValue = kind == BOX_WARNING ? 0 : 1;
    if (kind == BOX_WARNING)
        box->dialog = XmCreateWarningDialog(OGLDwidget, const_cast<char *>("dialog"), args, n);
    else
        box->dialog = XmCreateQuestionDialog(OGLDwidget, const_cast<char *>("dialog"), args, n);
    XtVaSetValues(XtParent(box->dialog), XmNtitle, kind == BOX_WARNING ? "Warning" : "Question",
                  XmNdeleteResponse, XmDO_NOTHING, nullptr);
    XtUnmanageChild(XmMessageBoxGetChild(box->dialog, XmDIALOG_HELP_BUTTON));
    if (kind == BOX_WARNING)
        XtUnmanageChild(XmMessageBoxGetChild(box->dialog, XmDIALOG_CANCEL_BUTTON));
    XtAddCallback(box->dialog, XmNokCallback, AnswerOk, box);
    XtAddCallback(box->dialog, XmNcancelCallback, AnswerCancel, box);
    ogldOnWindowClose(XtParent(box->dialog), AnswerClose, box);
}

// Show the box with text and serve every event until it is answered.  A
// box of the same kind that is still waiting (a callback asked again) gets
// a second, temporary box of its own.
int Ask(Box *shared, BoxKind kind, unsigned char style, const char *ok, const char *cancel, const char *text)
{
    Box temporary{};
    Box *box = shared;
    if (shared->busy)
        box = &temporary;
    if (!box->dialog)
        MakeBox(box, kind, style);
    box->busy = true;
    if (kind == BOX_QUESTION2) {
        XmString okText = XmStringCreateLocalized(const_cast<char *>(ok));
        XmString cancelText = XmStringCreateLocalized(const_cast<char *>(cancel));
        XtVaSetValues(box->dialog, XmNokLabelString, okText, XmNcancelLabelString, cancelText,
                      XmNdialogStyle, style, nullptr);
        XmStringFree(okText);
        XmStringFree(cancelText);
    }
    XmString message = XmStringCreateLtoR(const_cast<char *>(text), const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
    XtVaSetValues(box->dialog, XmNmessageString, message, nullptr);
    XmStringFree(message);
    box->answer = OGLD_WAITING;
    XtManageChild(box->dialog);
    while (box->answer == OGLD_WAITING)
        XtAppProcessEvent(OGLDapp, XtIMAll);
    XtUnmanageChild(box->dialog);
    box->busy = false;
    int answer = box->answer;
    if (box == &temporary)
        XtDestroyWidget(XtParent(temporary.dialog));
    return answer;
}

std::string Format(const char *format, va_list args)
{
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    return text;
}

// The text of a compound string.
std::string Unparse(XmString s)
{
    if (!s)
        return std::string();
    char *text = static_cast<char *>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    std::string result = text ? text : "";
    XtFree(text);
    return result;
}

// The text of a text or text-field widget.
std::string TextOf(Widget w)
{
    char *text = XmIsTextField(w) ? XmTextFieldGetString(w) : XmTextGetString(w);
    std::string result = text ? text : "";
    XtFree(text);
    return result;
}

Widget OGLDfileDialog = nullptr;

// The file dialog's current directory, ending in "/".
std::string FileDialogDir()
{
    XmString dir = nullptr;
    XtVaGetValues(OGLDfileDialog, XmNdirectory, &dir, nullptr);
    std::string d = Unparse(dir);
    XmStringFree(dir);
    if (!d.empty() && d.back() != '/')
        d += '/';
    return d;
}

// The chosen name of an OK, as typed.
std::string ChosenRaw(XtPointer callData)
{
    auto *cbs = static_cast<XmFileSelectionBoxCallbackStruct *>(callData);
    if (cbs && cbs->value)
        return Unparse(cbs->value);
    return TextOf(XmFileSelectionBoxGetChild(OGLDfileDialog, XmDIALOG_TEXT));
}

}  // namespace

// ---------------------------------------------------------------------------
// Message boxes.

void ogldWarning(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    Ask(&OGLDwarningBox, BOX_WARNING, XmDIALOG_FULL_APPLICATION_MODAL, nullptr, nullptr, text.c_str());
}

int ogldQuestion(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return Ask(&OGLDquestionBox, BOX_QUESTION, XmDIALOG_FULL_APPLICATION_MODAL, nullptr, nullptr, text.c_str());
}

int ogldQuestion2(const char *okLabel, const char *cancelLabel, unsigned char style, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return Ask(&OGLDquestion2Box, BOX_QUESTION2, style, okLabel, cancelLabel, text.c_str());
}

// ---------------------------------------------------------------------------
// File selection.

// Show the file dialog, titled title, for defaultName; its OK moves the
// trace and history into the chosen directory and then calls ok.
void ogldFile(const char *title, const char *defaultName, XtCallbackProc ok, XtPointer data)
{
    if (!OGLDfileDialog) {
        Arg args[4];
        int n = 0;
        XtSetArg(args[n], XmNwidth, 600); ++n;
        XtSetArg(args[n], XmNheight, 500); ++n;
        XtSetArg(args[n], XmNautoUnmanage, False); ++n;
        OGLDfileDialog = XmCreateFileSelectionDialog(OGLDwidget, const_cast<char *>("dialog"), args, n);
        XtUnmanageChild(XmFileSelectionBoxGetChild(OGLDfileDialog, XmDIALOG_HELP_BUTTON));
        XtAddCallback(OGLDfileDialog, XmNcancelCallback, ogldHide, OGLDfileDialog);
    } else {
        XtRemoveAllCallbacks(OGLDfileDialog, XmNokCallback);
    }
    XtAddCallback(OGLDfileDialog, XmNokCallback, ogldSyncDir, data);
    XtAddCallback(OGLDfileDialog, XmNokCallback, ok, data);
    Widget text = XmFileSelectionBoxGetChild(OGLDfileDialog, XmDIALOG_TEXT);
    std::string preset = ogldDialogPreset(TextOf(text), defaultName);
    XmTextSetString(text, preset.data());
    XmTextSetInsertionPosition(text, XmTextGetLastPosition(text));
    XtVaSetValues(XtParent(OGLDfileDialog), XmNtitle, title && *title ? title : "File", nullptr);
    XtManageChild(OGLDfileDialog);
}

void ogldFile(const char *defaultName, XtCallbackProc ok, XtPointer data)
{
    ogldFile("File", defaultName, ok, data);
}

Widget ogldFileShell()
{
    return OGLDfileDialog ? XtParent(OGLDfileDialog) : nullptr;
}

// The trace and the history follow the directory of any chosen file.
void ogldSyncDir(Widget, XtPointer, XtPointer callData)
{
    std::string chosen = ChosenRaw(callData);
    std::string dir(ogldDirPart(chosen));
    if (dir.empty())
        dir = FileDialogDir();
    OgldContext *c = OGLDcontext;
    if (chosen.size() >= sizeof c->historyFile)
        return;   // the chosen name itself is refused by the dialog's own callback
    for (char *field : {c->traceFile, c->historyFile}) {
        if (!ogldMoveToDir(field, sizeof c->historyFile, dir))
            ogldWarning("File name too long (at most %zu characters) in %s:\n%s stays where it is.",
                        sizeof c->historyFile - 1, dir.c_str(), field);
    }
}

bool ogldFileNameFits(const std::string &name, size_t fieldSize)
{
    if (name.size() < fieldSize)
        return true;
    ogldWarning("File name too long (at most %zu characters):\n%s", fieldSize - 1, name.c_str());
    return false;
}

std::string ogldFileChosen(XtPointer callData, bool stdoutSpecial)
{
    return ogldChosenName(ChosenRaw(callData), FileDialogDir(), stdoutSpecial);
}

void ogldFileDone()
{
    if (OGLDfileDialog)
        XtUnmanageChild(OGLDfileDialog);
}

// The history file is the chosen one; a name the block cannot hold is
// refused (the dialog stays open), never cut.
void ogldFileNameHistory(Widget, XtPointer, XtPointer callData)
{
    std::string name = ogldFileChosen(callData, true);
    OgldContext *c = OGLDcontext;
    if (!ogldFileNameFits(name, sizeof c->historyFile))
        return;   // the dialog stays open
    std::snprintf(c->historyFile, sizeof c->historyFile, "%s", name.c_str());
    ogldFileDone();
}

// Open an output file: "stdout" is the standard output; create asks before
// overwriting and refuses a directory; append opens with "a+".
FILE *ogldFileOpen(const char *name, int create)
{
    if (std::strcmp(name, "stdout") == 0)
        return stdout;
    if (create) {
        struct stat st{};
        if (stat(name, &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                ogldWarning("Cannot write to a directory.");
                return nullptr;
            }
            if (!ogldQuestion("Overwrite file %s?", name))
                return nullptr;
        }
    }
    FILE *file = std::fopen(name, create ? "w" : "a+");
    if (!file)
        ogldWarning("Cannot open %s for writing.", name);
    return file;
}

bool ogldFileClose(FILE *file, const char *name)
{
    if (!file)
        return false;
    if (std::strcmp(name, "stdout") == 0 || file == stdout)
        return std::fflush(file) == 0;
    bool ok = std::ferror(file) == 0;
    return std::fclose(file) == 0 && ok;
}

// ---------------------------------------------------------------------------
// Widget services.

void ogldHide(Widget, XtPointer dialog, XtPointer)
{
    XtUnmanageChild(static_cast<Widget>(dialog));
}

// Hide the dialog and clear the shown word its user data names.
void ogldClose(Widget, XtPointer dialog, XtPointer)
{
    Widget d = static_cast<Widget>(dialog);
    XtPointer data = nullptr;
    XtVaGetValues(d, XmNuserData, &data, nullptr);
    XtUnmanageChild(d);
    auto index = reinterpret_cast<intptr_t>(data);
    if (index >= 0 && index < OGLD_TOGGLE_COUNT)
        OGLDcontext->toggles[index] = 0;
}

// Store an option toggle's state in the word its user data names.
void ogldToggle(Widget w, XtPointer, XtPointer callData)
{
    auto *cbs = static_cast<XmToggleButtonCallbackStruct *>(callData);
    XtPointer data = nullptr;
    XtVaGetValues(w, XmNuserData, &data, nullptr);
    auto index = reinterpret_cast<intptr_t>(data);
    if (index >= 0 && index < OGLD_TOGGLE_COUNT)
        OGLDcontext->toggles[index] = cbs->set ? 1 : 0;
}

void ogldTextButton(Widget text, Widget button)
{
    XtSetSensitive(button, !TextOf(text).empty());
}

void ogldListButton(Widget list, Widget button)
{
    int count = 0;
    XtVaGetValues(list, XmNitemCount, &count, nullptr);
    XtSetSensitive(button, count > 0);
}

// Every item of the list, one line each.
void ogldListSave(Widget list, FILE *file)
{
    XmStringTable items = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, nullptr);
    for (int i = 0; i < count; ++i)
        std::fprintf(file, "%s\n", Unparse(items[i]).c_str());
}

// Find the field's text in the list from below its top item, wrapping;
// a match becomes the top item, a miss is said in the field.
void ogldListSearch(Widget field, Widget list)
{
    std::string text = TextOf(field);
    if (text.empty())
        return;
    XmStringTable items = nullptr;
    int count = 0;
    int top = 1;
    XtVaGetValues(list, XmNitems, &items, XmNitemCount, &count, XmNtopItemPosition, &top, nullptr);
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(Unparse(items[i]));
    int found = ogldListSearchFind(rows, top, text);
    Time now = XtLastTimestampProcessed(XtDisplay(field));
    if (found >= 0) {
        XmListSetPos(list, found + 1);
    } else {
        text = ogldNotFoundText(text);
        if (XmIsTextField(field))
            XmTextFieldSetString(field, text.data());
        else
            XmTextSetString(field, text.data());
    }
    auto length = static_cast<XmTextPosition>(text.size());
    if (XmIsTextField(field))
        XmTextFieldSetSelection(field, 0, length, now);
    else
        XmTextSetSelection(field, 0, length, now);
}

// On the shell's first configure: the pane keeps its height, and the shell
// cannot become smaller than it is now.
void ogldMinSize(Widget shell, XtPointer pane, XEvent *event, Boolean *)
{
    if (event->type != ConfigureNotify)
        return;
    Widget p = static_cast<Widget>(pane);
    Dimension height = 0;
    XtVaGetValues(p, XmNheight, &height, nullptr);
    XtVaSetValues(p, XmNpaneMinimum, height, XmNpaneMaximum, height, nullptr);
    XtVaSetValues(shell, XmNminWidth, event->xconfigure.width, XmNminHeight, event->xconfigure.height, nullptr);
    XtRemoveEventHandler(shell, StructureNotifyMask, False, ogldMinSize, pane);
}

// The lighter shade Motif would use as top shadow on this background.
Pixel ogldDimColor(Widget w, Pixel pixel)
{
    Colormap colormap = 0;
    XtVaGetValues(w, XmNcolormap, &colormap, nullptr);
    Pixel fg, top, bottom, select;
    XmGetColors(XtScreen(w), colormap, pixel, &fg, &top, &bottom, &select);
    return top;
}

// Append the call with its data to the end of a text widget.
void ogldCallText(const OgldCallSnapshot *call, Widget text)
{
    std::string s;
    ogldCallTextCompose(call, s);
    XmTextInsert(text, XmTextGetLastPosition(text), s.data());
}

// ---------------------------------------------------------------------------
// Shared pieces of the windows.

Pixmap ogldLoadPixmap(Widget w, const char *path)
{
    Pixmap pixmap = 0;
    Pixmap mask = 0;
    XpmAttributes attributes{};
    Display *display = XtDisplay(w);
    int screen = DefaultScreen(display);
    attributes.valuemask = XpmDepth | XpmVisual | XpmColormap;
    attributes.depth = static_cast<unsigned int>(DefaultDepth(display, screen));
    attributes.visual = DefaultVisual(display, screen);
    attributes.colormap = DefaultColormap(display, screen);
    if (XpmReadFileToPixmap(display, RootWindow(display, screen), const_cast<char *>(path), &pixmap, &mask,
                            &attributes) != XpmSuccess)
        return 0;
    if (mask)
        XFreePixmap(display, mask);
    XpmFreeAttributes(&attributes);
    return pixmap;
}

// The shells' icon, when the pixmap loads.
void ogldSetIcon(Widget shell)
{
    static Pixmap icon = 0;
    static bool tried = false;
    if (!tried) {
        tried = true;
        icon = ogldLoadPixmap(shell, ogldHomeFile(OGLD_LOGO_ICON).c_str());
    }
    if (icon)
        XtVaSetValues(shell, XmNiconPixmap, icon, nullptr);
}

// What the window manager's close of a shell does (instead of destroying it).
void ogldOnWindowClose(Widget shell, XtCallbackProc proc, XtPointer data)
{
    XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    Atom deleteWindow = XmInternAtom(XtDisplay(shell), const_cast<char *>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, deleteWindow, proc, data);
}

// Start the documentation viewer, or say why it cannot be started.
void ogldDocViewer()
{
    std::string viewer = ogldHomeFile(OGLD_DOC_VIEWER);
    if (access(viewer.c_str(), X_OK) != 0) {
        ogldWarning("Unable to access/execute file:\n\n   %s", viewer.c_str());
        return;
    }
    // No shell: the path is one argument whatever it holds.  The viewer is
    // a grandchild, so that it never stays behind as our zombie; its
    // output goes to the standard error.
    pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            execl(viewer.c_str(), viewer.c_str(), "OPTION", "-WINDOW", static_cast<char *>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ogldWarning("Unable to access/execute file:\n\n   %s", viewer.c_str());
}

std::string ogldHomeFile(const char *relative)
{
    const char *home = std::getenv("KORU_Vorkel_HOME");
    std::string path = home && *home ? home : OGLD_HOME;
    path += '/';
    path += relative;
    return path;
}

void ogldShowDialog(Widget pane, Widget shell, int toggle)
{
    if (OGLDcontext->toggles[toggle] != 1) {
        XtManageChild(pane);
        OGLDcontext->toggles[toggle] = 1;
    } else {
        XtPopup(shell, XtGrabExclusive);
    }
}
