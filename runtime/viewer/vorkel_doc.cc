// VorkelDoc: the debugger's documentation viewer.  Shows the user's guide
// installed beside it (VorkelGuide.txt) in a window with a search field.
// Started by the Help items as "VorkelDoc OPTION -WINDOW"; a word other
// than those two is taken as a topic, and the guide opens at it.
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// OGLDtext shows the guide, OGLDfind holds the search words and OGLDstatus reports a failed
// search; main creates all three before any callback can run.
Widget OGLDtext, OGLDfind, OGLDstatus;
std::string OGLDguide;
// Offset in OGLDguide of the last match, -1 before any; each search starts one character past it,
// so repeated searches step through the matches.
XmTextPosition OGLDlastFound = -1;

// The guide beside the program, or a text saying where it was looked for.
std::string ReadGuide()
{
    char self[PATH_MAX];
    // readlink does not end the string with a terminator, so one byte is kept free for the one
    // written below; on failure n is -1 and the directory stays ".".
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = ".";
    if (n > 0) {
        self[n] = '\0';
        dir = self;
        // Cutting at the last slash keeps the executable's directory, e.g. "/opt/v/bin/VorkelDoc"
        // gives "/opt/v/bin".
        dir = dir.substr(0, dir.rfind('/'));
    }
    std::string name = dir + "/VorkelGuide.txt";
    std::ifstream in(name);
    // This message becomes the text that is shown and searched in place of the guide.
    if (!in)
        return "The user's guide was not found.\n\nIt is installed as " + name + ".\n";
    std::stringstream s;
    // The whole file is read unchanged, because Find uses offsets into OGLDguide directly as
    // positions in the text widget.
    s << in.rdbuf();
    return s.str();
}

std::string Lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void SetStatus(const char *text)
{
    XmString s = XmStringCreateLocalized(const_cast<char *>(text));
    XtVaSetValues(OGLDstatus, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

// Find the next occurrence of what (ignoring case) after the last one found.
bool Find(const std::string &what)
{
    // An empty search leaves the selection and status untouched.
    if (what.empty())
        return false;
    std::string hay = Lower(OGLDguide);
    std::string key = Lower(what);
    // E.g. after a match at 120 the search resumes at 121, so the same match is not found again.
    size_t from = OGLDlastFound < 0 ? 0 : static_cast<size_t>(OGLDlastFound) + 1;
    size_t at = hay.find(key, from);
    if (at == std::string::npos)
        at = hay.find(key);
    if (at == std::string::npos) {
        SetStatus(("\"" + what + "\" not found").c_str());
        return false;
    }
    OGLDlastFound = static_cast<XmTextPosition>(at);
    XmTextSetSelection(OGLDtext, OGLDlastFound, OGLDlastFound + static_cast<XmTextPosition>(key.size()),
                       CurrentTime);
    // Setting the top character and then showing the position scrolls the match into view.
    XmTextSetTopCharacter(OGLDtext, OGLDlastFound);
    XmTextShowPosition(OGLDtext, OGLDlastFound);
    // Clears an earlier not-found message.
    SetStatus("");
    return true;
}

void FindCB(Widget, XtPointer, XtPointer)
{
    char *text = XmTextFieldGetString(OGLDfind);
    Find(text ? text : "");
    // The string from XmTextFieldGetString is a copy and is released here after the search.
    XtFree(text);
}

void CloseCB(Widget, XtPointer, XtPointer)
{
    std::exit(0);
}

Widget Button(Widget parent, const char *name, const char *label, XtCallbackProc cb)
{
    XmString s = XmStringCreateLocalized(const_cast<char *>(label));
    Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, XmNlabelString, s, nullptr);
    XmStringFree(s);
    XtAddCallback(b, XmNactivateCallback, cb, nullptr);
    return b;
}

}  // namespace

int main(int argc, char **argv)
{
    XtAppContext app;
    // Xt receives only the program name, so it parses none of the real arguments; argv is read for
    // topics after realization.
    int xtArgc = 1;
    static char name[] = "VorkelDoc";
    char *xtArgv[] = {name, nullptr};
    Widget top = XtOpenApplication(&app, "VorkelDoc", nullptr, 0, &xtArgc, xtArgv, nullptr,
                                   applicationShellWidgetClass, nullptr, 0);
    XtVaSetValues(top, XmNtitle, "Koru Vorkel: User's Guide", nullptr);
    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, top, XmNmarginWidth, 6, XmNmarginHeight, 6,
                                          nullptr);
    Widget close = Button(form, "close", " Close ", CloseCB);
    Widget find = Button(form, "find", " Find ", FindCB);
    OGLDfind = XtVaCreateManagedWidget("findText", xmTextFieldWidgetClass, form, XmNcolumns, 30, nullptr);
    OGLDstatus = XtVaCreateManagedWidget("status", xmLabelWidgetClass, form, XmNalignment, XmALIGNMENT_BEGINNING,
                                         nullptr);
    SetStatus("");
    XtVaSetValues(close, XmNbottomAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    XtVaSetValues(find, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
    XtVaSetValues(OGLDfind, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget,
                  find, XmNleftOffset, 4, nullptr);
    XtVaSetValues(OGLDstatus, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 6, XmNleftAttachment,
                  XmATTACH_WIDGET, XmNleftWidget, OGLDfind, XmNleftOffset, 8, XmNrightAttachment, XmATTACH_WIDGET,
                  XmNrightWidget, close, nullptr);
    XtAddCallback(OGLDfind, XmNactivateCallback, FindCB, nullptr);

    Arg args[6];
    int n = 0;
    XtSetArg(args[n], XmNrows, 32); ++n;
    XtSetArg(args[n], XmNcolumns, 80); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNcursorPositionVisible, False); ++n;
    // The call returns the text widget inside a scrolled window, so the form attachments below are
    // set on its parent.
    OGLDtext = XmCreateScrolledText(form, const_cast<char *>("guide"), args, n);
    XtVaSetValues(XtParent(OGLDtext), XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                  XmNrightAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_WIDGET, XmNbottomWidget, close,
                  XmNbottomOffset, 6, nullptr);
    // OGLDguide must hold exactly the text shown, or Find's offsets would select the wrong
    // characters.
    OGLDguide = ReadGuide();
    XmTextSetString(OGLDtext, OGLDguide.data());
    XtManageChild(OGLDtext);
    XtRealizeWidget(top);

    // Each topic word is searched in turn from the previous match; with several words, the last
    // match found stays selected.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "OPTION") != 0 && std::strcmp(argv[i], "-WINDOW") != 0) {
            XmTextFieldSetString(OGLDfind, argv[i]);
            Find(argv[i]);
        }
    }
    // Never returns; the program ends through CloseCB.
    XtAppMainLoop(app);
}
