// Dialogs that fit any display: when a dialog comes out taller or wider than the work area of its
// display, its content moves into a scrolled window at the first show, with the standard buttons
// kept in a row outside the scrolled area.
//
// The mechanism is wxWidgets' own layout adaptation: wxDialogLayoutAdapter,
// wxStandardDialogLayoutAdapter (installed by the wxWidgets module wxDialogLayoutAdapterModule) and
// the per-dialog state that wxDialogBase keeps. What this header adds is the helper mix-in that
// dialogs of the suite use to reach that state, the scrolling dialog base, and the process-wide
// accessors; a module of ours switches adaptation on for the whole process at start-up.
#pragma once

#include <wx/dialog.h>
#include <wx/dynarray.h>

class wxBookCtrlBase;
class wxScrolledWindow;

// Adaptation modes of a single dialog (the same values as wxDialogLayoutAdaptationMode).
enum
{
    wxDIALOG_HELPER_ADAPT_DEFAULT = 0, // adapt when the process-wide switch is on
    wxDIALOG_HELPER_ADAPT_ALWAYS = 1,
    wxDIALOG_HELPER_ADAPT_NEVER = 2
};

// Mix-in beside a wxDialog class (wxDialog, wxPropertySheetDialog, wxWizard ...) that holds the
// dialog's adaptation settings and asks the installed adapter. While a dialog is attached the
// settings live in the dialog (wxDialogBase), so wxWidgets' own show path and this helper always
// agree; a helper without a dialog keeps them itself and hands them over when one is attached.
class wxDialogHelper
{
public:
    explicit wxDialogHelper(wxDialog* dialog = nullptr);
    virtual ~wxDialogHelper();

    // Level 3, not adapted, default mode.
    void Init();

    void SetDialog(wxDialog* dialog);
    wxDialog* GetDialog() const { return m_dialog; }

    void SetAdaptationDone(bool done);
    bool IsAdaptationDone() const;

    // 0 never adapt; 1 keep a wxStdDialogButtonSizer outside the scrolled area; 2 also a
    // horizontal box sizer holding a standard button; 3 also gather loose standard buttons.
    void SetAdaptationLevel(int level);
    int GetAdaptationLevel() const;

    // wxDIALOG_HELPER_ADAPT_DEFAULT, _ALWAYS or _NEVER.
    void SetAdaptationMode(int mode);
    int GetAdaptationMode() const;

    // Ids of further buttons that stay outside the scrolled area like OK and Cancel.
    wxArrayInt& GetMainButtonIds();
    bool IsMainButtonId(int id) const;

    // Asks the installed adapter to adapt the dialog; false when no adapter is installed.
    virtual bool AdaptLayout();
    // True when the mode (or the process-wide switch) allows it, the dialog has not been adapted,
    // the level is not 0, an adapter is installed and the adapter finds the dialog too large.
    virtual bool CanAdaptLayout();
    // The window whose pages should scroll instead of the whole dialog (a book control), or none.
    // A derived dialog may override either form; the adaptation asks the non-const one, which
    // falls back on the const one.
    virtual wxWindow* GetScrollableContentWindow() const { return nullptr; }
    virtual wxWindow* GetScrollableContentWindow()
    {
        return static_cast<const wxDialogHelper*>(this)->GetScrollableContentWindow();
    }

private:
    wxDialog* m_dialog;
    // Stand in for the dialog's own settings while no dialog is attached.
    wxArrayInt m_detachedIds;
    int m_detachedLevel;
    int m_detachedMode;
    bool m_detachedDone;
};

// The dialog base of the suite: adapts its layout before it is first shown when it does not fit.
class wxScrollingDialog : public wxDialog, public wxDialogHelper
{
    wxDECLARE_CLASS(wxScrollingDialog);

public:
    wxScrollingDialog() { Init(); }
    wxScrollingDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE)
    {
        Init();
        Create(parent, id, title, pos, size, style);
    }
    ~wxScrollingDialog() override;

    // Points the helper part at this dialog.
    void Init();

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    bool Show(bool show = true) override;
    int ShowModal() override;

    // wxWidgets' own show path and adapter ask these; route them through the helper so that a
    // derived dialog overriding the helper's operations is obeyed everywhere.
    bool CanDoLayoutAdaptation() override { return CanAdaptLayout(); }
    bool DoLayoutAdaptation() override { return AdaptLayout(); }
    wxWindow* GetContentWindow() const override
    {
        return const_cast<wxScrollingDialog*>(this)->GetScrollableContentWindow();
    }

    using wxDialogHelper::GetMainButtonIds;
    using wxDialogHelper::IsMainButtonId;
};

// The adapter installed at start-up: wxWidgets' standard adapter, except that the pages of a book
// control get their scrolled window in an order that keeps every sizer's windows children of the
// window the sizer belongs to (the standard order trips wxWidgets' own consistency check).
//
// wxWidgets names the adapter's operations differently; the other names below forward to them, so
// that either can be called. Derived adapters override the wxWidgets names, which are the ones
// wxWidgets and the helper call.
class wxScrollingDialogLayoutAdapter : public wxStandardDialogLayoutAdapter
{
    wxDECLARE_CLASS(wxScrollingDialogLayoutAdapter);

public:
    bool DoLayoutAdaptation(wxDialog* dialog) override;

    // The work area of the display the dialog (or its parent) is on.
    static wxRect GetWorkAreaFor(wxDialog* dialog);
    // The frame the window manager will add that the dialog's size does not count yet: none once the
    // toolkit knows it, the decorations it learnt from a shown window, else a fair allowance.
    static wxSize GetUncountedDecorations(wxDialog* dialog);
    // Shrinks an adapted dialog so that the whole window, frame included, lies in the work area; true
    // when it had to.
    static bool FitWholeWindowInWorkArea(wxDialog* dialog);
    // Makes the adapted dialog resizable and fits it, now and again whenever the shown dialog changes
    // size: the frame the window manager puts round it is known only then (it differs between kinds of
    // window), and a dialog that may not be resized is grown by GTK to what its content asks for.
    static void KeepWholeWindowInWorkArea(wxDialog* dialog);

    // Gives every page of the book a scrolled window, the pages of a book inside a page too (that page
    // then keeps its size and its tabs scroll), and lists the scrolled windows.
    void MakeBookPagesScroll(wxBookCtrlBase* book, wxWindowList& scrolled);
    // Scrolls the page to each control inside it that takes the focus.
    static void KeepFocusInSight(wxScrolledWindow* window);
    // Lays out every page of the book, and of the books inside its pages, to what the pages now ask for.
    static void RefitBookPages(wxBookCtrlBase* book);

    bool CanAdaptLayout(wxDialogHelper* helper)
    {
        return helper && helper->GetDialog() && CanDoLayoutAdaptation(helper->GetDialog());
    }
    bool AdaptLayout(wxDialogHelper* helper)
    {
        return helper && helper->GetDialog() && DoLayoutAdaptation(helper->GetDialog());
    }

    // Detaches the first standard button sizer (standardOnly) or horizontal box sizer holding a
    // standard button found below sizer, and gives the border it was added with.
    wxSizer* FindButtonRow(bool standardOnly, wxDialogHelper* helper, wxSizer* sizer, int& border,
                           int accumulatedBorder = 0)
    {
        if (!helper || !helper->GetDialog())
            return nullptr;
        return FindButtonSizer(standardOnly, helper->GetDialog(), sizer, border, accumulatedBorder);
    }
    bool IsButtonRowSizer(wxDialogHelper* helper, wxBoxSizer* sizer)
    {
        return helper && helper->GetDialog() && IsOrdinaryButtonSizer(helper->GetDialog(), sizer);
    }
    using wxStandardDialogLayoutAdapter::IsStandardButton;
    bool IsStandardButton(wxDialogHelper* helper, wxButton* button)
    {
        return helper && helper->GetDialog() && IsStandardButton(helper->GetDialog(), button);
    }
    // A scrolling dialog is both a dialog and a helper: without this it would fit both forms.
    bool IsStandardButton(wxScrollingDialog* dialog, wxButton* button)
    {
        return IsStandardButton(static_cast<wxDialog*>(dialog), button);
    }
    // Moves the standard buttons found below sizer into buttonRow, counting them.
    bool CollectLooseButtons(wxDialogHelper* helper, wxStdDialogButtonSizer* buttonRow, wxSizer* sizer, int& count)
    {
        return helper && helper->GetDialog() && FindLooseButtons(helper->GetDialog(), buttonRow, sizer, count);
    }

    void MoveControlsToScrolledWindow(wxWindow* parent, wxWindow* scrolledWindow, wxSizer* buttonRow = nullptr)
    {
        ReparentControls(parent, scrolledWindow, buttonRow);
    }
    static void DoMoveControls(wxWindow* parent, wxWindow* scrolledWindow, wxSizer* buttonRow = nullptr)
    {
        DoReparentControls(parent, scrolledWindow, buttonRow);
    }

    bool FitToDisplay(wxDialog* dialog, wxWindowList& windows) { return FitWithScrolling(dialog, windows); }
    bool FitToDisplay(wxDialog* dialog, wxScrolledWindow* scrolledWindow)
    {
        return FitWithScrolling(dialog, scrolledWindow);
    }
    static bool DoFitToDisplay(wxDialog* dialog, wxWindowList& windows) { return DoFitWithScrolling(dialog, windows); }
    static bool DoFitToDisplay(wxDialog* dialog, wxScrolledWindow* scrolledWindow)
    {
        return DoFitWithScrolling(dialog, scrolledWindow);
    }
};

// Installs an adapter for every dialog and returns the previous one, which the caller then owns.
wxDialogLayoutAdapter* wxSetDialogLayoutAdapter(wxDialogLayoutAdapter* adapter);
// The installed adapter, or none (before start-up and after shut-down).
wxDialogLayoutAdapter* wxGetDialogLayoutAdapter();
// The process-wide adaptation switch; on from start-up.
bool wxGetDialogLayoutAdaptation();
