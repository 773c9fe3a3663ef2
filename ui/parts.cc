// Pieces the inspection windows share: the search form, list filling,
// action buttons, the fixed font and the writing of reports.
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>

#include <cstdio>
#include <cstring>

#include "ogld_ui.h"

namespace {

// Runs at every edit of the field, so the button's sensitivity is decided by ogldTextButton from
// the current text rather than fixed at creation.
void SearchChanged(Widget, XtPointer client, XtPointer)
{
    auto *s = static_cast<OgldSearch *>(client);
    ogldTextButton(s->text, s->button);
}

// Shared by Enter in the field and by the button. It does nothing while s->list is null, and
// ogldMakeSearch never sets list, so the caller must attach one before searching has any effect.
void Search(Widget, XtPointer client, XtPointer)
{
    auto *s = static_cast<OgldSearch *>(client);
    if (s->list)
        ogldListSearch(s->text, s->list);
}

}  // namespace

// The address of search is the client data of every callback added here, so the OgldSearch must
// live as long as its widgets. The frame is pinned to the form's top, left and bottom edges. The
// text field sits 6 pixels right of the frame and stretches to the form's right edge.
void ogldMakeSearch(Widget parent, int columns, OgldSearch *search)
{
    search->form = XtVaCreateManagedWidget("form", xmFormWidgetClass, parent, XmNmarginWidth, 4, XmNmarginHeight, 4,
                                           nullptr);
    Widget frame = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, search->form, XmNtopAttachment,
                                           XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment,
                                           XmATTACH_FORM, nullptr);
    XmString label = XmStringCreateLocalized(const_cast<char *>(" Search "));
    search->button = XtVaCreateManagedWidget(" Search ", xmPushButtonWidgetClass, frame, XmNlabelString, label,
                                             nullptr);
    XmStringFree(label);
    search->text = XtVaCreateManagedWidget("text", xmTextFieldWidgetClass, search->form, XmNcolumns, columns,
                                           XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_WIDGET,
                                           XmNleftWidget, frame, XmNleftOffset, 6, XmNrightAttachment,
                                           XmATTACH_FORM, nullptr);
    // The button starts insensitive; only SearchChanged changes that afterwards.
    XtSetSensitive(search->button, False);
    XtAddCallback(search->text, XmNvalueChangedCallback, SearchChanged, search);
    XtAddCallback(search->text, XmNactivateCallback, Search, search);
    XtAddCallback(search->button, XmNactivateCallback, Search, search);
}

// Sashes are found by class name and taken out of keyboard traversal, so Tab skips them. With a
// search form present, initial focus is chained from the paned window to the form and from the
// form to the text field, so typing goes straight into the search.
void ogldPanedFocus(Widget paned, const OgldSearch *search)
{
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(paned, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i) {
        if (std::strcmp(XtClass(children[i])->core_class.class_name, "XmSash") == 0)
            XtVaSetValues(children[i], XmNtraversalOn, False, nullptr);
    }
    if (search && search->form) {
        XtVaSetValues(paned, XmNinitialFocus, search->form, nullptr);
        XtVaSetValues(search->form, XmNinitialFocus, search->text, nullptr);
    }
}

// The top position is read before the items are replaced and clamped afterwards, so the view stays
// near where it was. For example, top 40 with 25 new rows becomes position 25. With no rows, no
// position is set. The XmStrings are freed once the list has added them.
void ogldSetListRows(Widget list, const std::vector<std::string> &rows)
{
    int top = 1;
    XtVaGetValues(list, XmNtopItemPosition, &top, nullptr);
    std::vector<XmString> items;
    items.reserve(rows.size());
    for (const std::string &row : rows)
        items.push_back(XmStringCreateLocalized(const_cast<char *>(row.c_str())));
    XmListDeleteAllItems(list);
    XmListAddItems(list, items.data(), static_cast<int>(items.size()), 0);
    for (XmString s : items)
        XmStringFree(s);
    int count = static_cast<int>(items.size());
    if (count > 0)
        XmListSetPos(list, top < 1 ? 1 : (top > count ? count : top));
}

// left and right are form positions, so the button spans that share of the form's width and its
// full height. The label also names the widget. A null cb leaves the button without an activate
// callback.
Widget ogldPositionButton(Widget form, const char *label, int left, int right, XtCallbackProc cb, XtPointer data)
{
    XmString text = XmStringCreateLocalized(const_cast<char *>(label));
    Widget b = XtVaCreateManagedWidget(label, xmPushButtonWidgetClass, form, XmNlabelString, text, XmNtopAttachment,
                                       XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                                       XmATTACH_POSITION, XmNleftPosition, left, XmNrightAttachment,
                                       XmATTACH_POSITION, XmNrightPosition, right, nullptr);
    XmStringFree(text);
    if (cb)
        XtAddCallback(b, XmNactivateCallback, cb, data);
    return b;
}

// If the "fixed" font cannot be loaded, the widget keeps its current font.
void ogldFixedFont(Widget w)
{
    XmFontListEntry entry = XmFontListEntryLoad(XtDisplay(w), const_cast<char *>("fixed"), XmFONT_IS_FONT,
                                                const_cast<char *>(XmFONTLIST_DEFAULT_TAG));
    if (!entry)
        return;
    XmFontList fonts = XmFontListAppendEntry(nullptr, entry);
    XmFontListEntryFree(&entry);
    XtVaSetValues(w, XmNfontList, fonts, nullptr);
    XmFontListFree(fonts);
}

// A failed open returns without a message here. A short write or a failed close both give the
// warning and skip ogldFileDone, and the close is attempted even after a short write.
void ogldWriteReport(XtPointer callData, const std::string &text)
{
    std::string name = ogldFileChosen(callData, false);
    FILE *file = ogldFileOpen(name.c_str(), 1);
    if (!file)
        return;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (!ogldFileClose(file, name.c_str()) || !written) {
        ogldWarning("Cannot write %s.", name.c_str());
        return;
    }
    ogldFileDone();
}

// appName may fill its array without a terminator, so its length is bounded by the array size. For
// example, appName "demo" with suffix "txt" gives "demo.txt".
std::string ogldReportName(const char *suffix)
{
    const char *app = OGLDcontext->appName;
    return std::string(app, strnlen(app, sizeof OGLDcontext->appName)) + "." + suffix;
}
