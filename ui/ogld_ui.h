// The Motif user interface: its process-wide globals and the interfaces of
// its modules.  Each window is a module with ogld<Name>Init (build once),
// ogld<Name>Show, ogld<Name>Clean (reset for a new application) and, where
// it has settings, ogld<Name>Save and ogld<Name>Recall.
#pragma once

#include <X11/Intrinsic.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "ogld_context.h"
#include "ogld_list.h"
#include "ogld_uicore.h"
#include "ogld_version.h"

#ifndef OGLD_HOME
#define OGLD_HOME "/usr/local/Vorkel"
#endif

constexpr const char *OGLD_TITLE = "Koru Vorkel OpenGL Debugger for Ostra";
constexpr const char *OGLD_VERSION = OGLD_VERSION_TEXT;
constexpr const char *OGLD_LOGO_MENU = "bin/logo1.xpm";
constexpr const char *OGLD_LOGO_ICON = "bin/logo3.xpm";
constexpr const char *OGLD_DOC_VIEWER = "doc/VorkelDoc";
constexpr const char *OGLD_CONFIG_FILE = "KORU_Vorkel.cfg";

// ---------------------------------------------------------------------------
// Process and main loop (process.cc).

extern XtAppContext OGLDapp;
extern Widget OGLDwidget;         // the top-level widget, parent of every dialog shell
extern XtInputId OGLDinputID;     // the input source on uiChannel
extern int OGLDlibSideStartUp;    // 1 when the library started this process
extern Display *appDisplay;       // second connection to the application's display, or null
extern OgldList windowList;       // the registry's windows

void ogldInit();
int ogldGo(char *const argv[]);
void ogldGoLibSideStart();
[[noreturn]] void MainLoop(XtAppContext app);
void ogldMessages(XtPointer, int *, XtInputId *);
void AutoConfig();
void ogldDie();
[[noreturn]] void ogldReallyDie(Widget, XtPointer, XtPointer);
void ogldDieKillGroup();
void ogldSigChild(XtPointer, int *, XtInputId *);
void SetApplicationPID(XtPointer, XtIntervalId *);

// ---------------------------------------------------------------------------
// The windows as modules (windows.cc).  A window not built yet has null
// operations; the menu items that show it stay insensitive.

enum OgldWindowId : int {
    OGLD_WIN_ABOUT,
    OGLD_WIN_COUNT,
    OGLD_WIN_DL,
    OGLD_WIN_MAIN,
    OGLD_WIN_ENUM_REF,
    OGLD_WIN_STATE_REF,
    OGLD_WIN_SETUP_BREAK,
    OGLD_WIN_SETUP_SKIP,
    OGLD_WIN_SETUP_STATE,
    OGLD_WIN_SETUP_TRACE,
    OGLD_WIN_START,
    OGLD_WIN_STATE,
    OGLD_WIN_REGISTRY,
    OGLD_WIN_CTX_PANEL,
    OGLD_WIN_PIX_PANEL,
    OGLD_WIN_WIN_PANEL,
    OGLD_WIN_ANALYSIS,
    OGLD_WIN_TOTAL,
};

// The menu of the main window that shows a window, if any.
enum OgldWindowMenu : int { OGLD_MENU_NONE, OGLD_MENU_OPTIONS, OGLD_MENU_REFERENCES };

struct OgldWindowModule {
    const char *name;
    void (*init)();
    void (*show)();
    void (*clean)();
    void (*save)(OgldConfig *);          // its settings into the configuration, if any
    void (*recall)(const OgldConfig &);  // ... and from a recalled one
    int menu;                 // OgldWindowMenu
    int menuRank;             // place of its item in that menu, from 0
    const char *menuLabel;
};

// In the order the windows are built.
extern const OgldWindowModule OGLDwindows[OGLD_WIN_TOTAL];
// Build every window that exists, in order.
void ogldWindowsInit();
// Reset every window for a new application, in the order the start needs.
void ogldWindowsClean();
// Show a window; false when it does not exist yet.
bool ogldWindowShow(int id);
bool ogldWindowExists(int id);
// The items of a menu of the main window, in menu order, each carrying its
// window's id; returns how many were stored (at most size).
struct OgldMenuItem;
int ogldWindowMenuItems(int menu, OgldMenuItem *items, int size);

// ---------------------------------------------------------------------------
// Main window (main_window.cc).

void ogldMainInit();
void ogldMainShow();
void ogldMainClean();
void ogldMainUpdateCall();
void ogldMainUpdateMessage(const char *text);
void ogldMainPostOrRestoreMessage(int mode, const char *text);
void ogldMainHaltForXEvent(int mode);
void ogldMainLockControls(Boolean sensitive);
void ogldMainSetCountLabel();
void ogldMainTraceReset();
void ogldMainTerminateTrace();
void ogldMainTerminateHistory();
void ogldMainRecall(const OgldConfig &cfg);
void ogldSlowMotionShow();
// The main shell (for the title) and the status line's text (for tests).
Widget ogldMainShell();
const char *ogldMainStatusText();

// ---------------------------------------------------------------------------
// Call-count window (count.cc).

void ogldCountInit();
void ogldCountShow();
void ogldCountClean();
// Message 4: refresh after the chosen delay, then clear countPending.
void ogldCountUpdate();
void ogldCountSave(OgldConfig *cfg);
void ogldCountRecall(const OgldConfig &cfg);

// ---------------------------------------------------------------------------
// Setup dialogs (setup.cc): break, skip, state and trace selection.

void ogldSetupBreakInit();
void ogldSetupSkipInit();
void ogldSetupStateInit();
void ogldSetupTraceInit();
void ogldSetupBreakShow();
void ogldSetupSkipShow();
void ogldSetupStateShow();
void ogldSetupTraceShow();
void ogldSetupBreakRecall(const OgldConfig &cfg);
void ogldSetupSkipRecall(const OgldConfig &cfg);
void ogldSetupStateRecall(const OgldConfig &cfg);
void ogldSetupTraceRecall(const OgldConfig &cfg);
// OK of the trace file's dialog (File > Set Trace File Name).
void ogldFileNameTrace(Widget, XtPointer, XtPointer callData);
// The trace dialog's Format and Hints: insensitive while a trace is written.
void ogldSetupTraceWindowLockPanel(Boolean sensitive);
// A dialog's shell by its OgldSetupKind (for tests and screenshots).
Widget ogldSetupShell(int kind);

// ---------------------------------------------------------------------------
// Display-list window (display_list.cc).

void ogldDisplayListInit();
void ogldDisplayListShow();
void ogldDisplayListClean();
// Messages 5 to 9, the list id in displayListId.
void ogldDisplayListMessage(int code);

// ---------------------------------------------------------------------------
// Context, window and pixmap information panels (info_panel.cc).

void ogldInfoPanelContextInit();
void ogldInfoPanelContextShow();
void ogldInfoPanelContextClean();
void ogldInfoPanelWindowInit();
void ogldInfoPanelWindowShow();
void ogldInfoPanelWindowClean();
void ogldInfoPanelPixmapInit();
void ogldInfoPanelPixmapShow();
void ogldInfoPanelPixmapClean();

// ---------------------------------------------------------------------------
// Start dialog (start_dialog.cc).

void ogldStartInit();
void ogldStartShow(XtCallbackProc cancel);
void ogldStartSetAppName(char *const argv[]);
void ogldStartSetDisplay(char *buffer, size_t size);
void ogldStart(Widget, XtPointer, XtPointer);
void ogldRestart();

// ---------------------------------------------------------------------------
// Dialog utilities (dialogs.cc, about.cc).

void ogldWarning(const char *format, ...) __attribute__((format(printf, 1, 2)));
int ogldQuestion(const char *format, ...) __attribute__((format(printf, 1, 2)));
int ogldQuestion2(const char *okLabel, const char *cancelLabel, unsigned char style, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// The file dialog, titled by the file it asks for (one of the titles below).
void ogldFile(const char *title, const char *defaultName, XtCallbackProc ok, XtPointer data);
void ogldFile(const char *defaultName, XtCallbackProc ok, XtPointer data);   // titled "File"
// The shell of the file dialog, once it has been shown (nullptr before).
Widget ogldFileShell();
constexpr const char *OGLD_FILE_HISTORY = "Call History File";
constexpr const char *OGLD_FILE_TRACE = "Trace File";
constexpr const char *OGLD_FILE_SAVE_CONFIG = "Save Configuration";
constexpr const char *OGLD_FILE_RECALL_CONFIG = "Recall Configuration";
constexpr const char *OGLD_FILE_COUNT_REPORT = "Save Count Report";
constexpr const char *OGLD_FILE_STATE_REPORT = "Save State Report";
constexpr const char *OGLD_FILE_DL_REPORT = "Save Display List Report";
constexpr const char *OGLD_FILE_PANEL_REPORT = "Save Panel Report";
void ogldSyncDir(Widget, XtPointer, XtPointer);
void ogldFileNameHistory(Widget, XtPointer, XtPointer);
// Whether a chosen file name fits a field of the block; if not, the warning
// box says so.
bool ogldFileNameFits(const std::string &name, size_t fieldSize);
// The chosen name of a file-dialog OK (call data) joined to the dialog's
// directory; "stdout" is kept when stdoutSpecial.
std::string ogldFileChosen(XtPointer callData, bool stdoutSpecial);
// Hide the file dialog.
void ogldFileDone();
FILE *ogldFileOpen(const char *name, int create);
// Close a stream from ogldFileOpen (only flush it when it is the standard
// output); false when the data could not be written.
bool ogldFileClose(FILE *file, const char *name);
void ogldHide(Widget, XtPointer, XtPointer);
void ogldClose(Widget, XtPointer, XtPointer);
void ogldToggle(Widget, XtPointer, XtPointer);
void ogldTextButton(Widget text, Widget button);
void ogldListButton(Widget list, Widget button);
void ogldListSave(Widget list, FILE *file);
void ogldListSearch(Widget field, Widget list);
void ogldMinSize(Widget, XtPointer, XEvent *, Boolean *);
Pixel ogldDimColor(Widget w, Pixel pixel);
void ogldCallText(const OgldCallSnapshot *call, Widget text);
void ogldAboutInit();
void ogldAboutShow();

// A runtime file by its place under the installed tree (OGLD_HOME, or
// KORU_Vorkel_HOME when set, for a tree that is not installed yet).
std::string ogldHomeFile(const char *relative);

// Shared pieces of the windows: the icon of a shell, the window manager's
// close, a pixmap from a file, and the documentation viewer.
void ogldSetIcon(Widget shell);
void ogldOnWindowClose(Widget shell, XtCallbackProc proc, XtPointer data);
Pixmap ogldLoadPixmap(Widget w, const char *path);
void ogldDocViewer();
// Manage a dialog and set its shown word, or pop its shell up again.
void ogldShowDialog(Widget pane, Widget shell, int toggle);

// ---------------------------------------------------------------------------
// Trace file (trace.cc).

void ogldTraceBegin();
void ogldTraceEnd();
void ogldTraceStop();
void ogldTraceRestart();
void ogldTimerStart();
void ogldTimerStop();

// ---------------------------------------------------------------------------
// Configuration (config.cc).

// File > Save and Recall Configuration (OK of the file dialog), and the
// configuration of the current directory at the first start.
void ogldConfigSave(Widget, XtPointer, XtPointer);
void ogldConfigRecall(Widget, XtPointer, XtPointer);

// ---------------------------------------------------------------------------
// Pieces the inspection windows share (parts.cc).

// A framed " Search " button beside a text field of columns columns, in a
// form "form" of parent.  The button is sensitive while the field holds
// text; it and Enter search list (which may be set after the form is made).
struct OgldSearch {
    Widget form = nullptr, button = nullptr, text = nullptr, list = nullptr;
};
void ogldMakeSearch(Widget parent, int columns, OgldSearch *search);
// The keyboard of a paned window: its sashes out of the tab order, and
// the search field first to get the focus.
void ogldPanedFocus(Widget paned, const OgldSearch *search);
// Replace the items of a list with rows, keeping its top item where it can.
void ogldSetListRows(Widget list, const std::vector<std::string> &rows);
// A push button of an action form, attached from position left to right.
Widget ogldPositionButton(Widget form, const char *label, int left, int right, XtCallbackProc cb, XtPointer data);
// The fixed-width font, so that columns line up.
void ogldFixedFont(Widget w);
// A report to the file a file dialog's OK chose; the dialog is hidden when
// the file was written.
void ogldWriteReport(XtPointer callData, const std::string &text);
// The default name of a report: appName, a point and the suffix.
std::string ogldReportName(const char *suffix);

// ---------------------------------------------------------------------------
// State window (state.cc).

void ogldStateInit();
void ogldStateShow();
// Redraw the list in the chosen view; message 16 and the state setup call it.
void ogldStateUpdate();
// Dim the list while the state is not queried (1), or not (0).
void ogldStatePause(int paused);
void ogldStateClean();
void ogldStateSave(OgldConfig *cfg);
void ogldStateRecall(const OgldConfig &cfg);

// ---------------------------------------------------------------------------
// Reference windows (reference.cc).

void ogldRefEnumInit();
void ogldRefEnumShow();
void ogldRefStateInit();
void ogldRefStateShow();
// Refill the state reference from the defaults of the state table.
void ogldRefStateUpdate();

// ---------------------------------------------------------------------------
// Analysis panel (analysis.cc).

void ogldInfoPanelPerformInit();
void ogldInfoPanelPerformShow();
void ogldInfoPanelPerformClearText();
void ogldInfoPanelPerformUpdateLabel(const char *text);
// Messages 2 and 3 with hints: one entry for the current call.
void ogldInfoPanelUpdatePerformPanel();
// Dim the text while the application is not analysed (1), or not (0).
void ogldInfoPanelPerformPause(int paused);
void ogldInfoPanelPerformClean();
// Read a file, checked whole, and apply it ("%s not found." unless quiet,
// "%s not valid."); false when nothing was applied.
bool ogldConfigLoad(const char *name, bool quietWhenMissing);
// Write every setting into an open file.
bool ogldConfigStore(FILE *file);
