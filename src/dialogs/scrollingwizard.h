// The wizard base of the suite (new project, exports, setup, installer): pages shown one at a time
// with Back, Next or Finish, Cancel and an optional Help button, a picture beside the pages, and
// pages that become scrollable when the wizard would not fit on the display.
#pragma once

#include "dialogs/scrollingdialog.h"

#include <wx/bitmap.h>
#include <wx/sizer.h>
#include <wx/wizard.h>

class wxButton;
class wxDC;
class wxStaticBitmap;
class wxScrollingWizard;

// Sent to the current page's handler when Back or Next was clicked, after the page validated and
// gave back its data, before the wizard moves. Veto it to stay on the page. (wxWidgets'
// wxEVT_WIZARD_BEFORE_PAGE_CHANGED is another event, sent at another moment.)
wxDECLARE_EVENT(wxEVT_WIZARD_BEFORE_PAGE_CHANGE, wxWizardEvent);
#define EVT_WIZARD_BEFORE_PAGE_CHANGE(id, fn) \
    wx__DECLARE_EVT1(wxEVT_WIZARD_BEFORE_PAGE_CHANGE, id, wxWizardEventHandler(fn))

// Lays out the page area of a wxScrollingWizard: as large as the largest page, the current page
// filling it. Pages added here count for the size even while hidden.
class wxScrollingWizardSizer : public wxSizer
{
public:
    explicit wxScrollingWizardSizer(wxScrollingWizard* owner);

    wxSizerItem* Insert(size_t index, wxSizerItem* item) override;
    // Clears the shown flag that Insert set on every page.
    void HideAllPages();

    void RecalcSizes() override;
    wxSize CalcMin() override;

    // The largest minimum size of the pages and of the pages after them; fixed once the wizard
    // has started.
    wxSize GetLargestPageSize();
    // For a page item: the largest minimum size of the sizers of the pages after it (following the
    // next links); 0 x 0 for anything else.
    wxSize GetFollowingPagesSize(wxSizerItem* item) const;
    int GetBorder() const;

private:
    wxScrollingWizard* m_owner;
    wxSize m_rememberedPageSize;
};

// Run it with RunWizard(first page) for a modal wizard (it is not destroyed afterwards), or show
// the first page with SwitchToPage and Show() for a modeless one, which destroys itself when it
// finishes or is cancelled. RunWizard answers true when the user finished the wizard.
//
// The type and the events are wxWizard's (wxWizardPage, wxWizardEvent, EVT_WIZARD_*), but this
// class builds and runs the wizard itself: none of wxWizard's own state or handlers is used, and
// wxWizard's virtual operations are answered here.
//
// Events, each sent to the page's handler and passed on to the wizard's parent (by hand when the
// wizard has wxWS_EX_BLOCK_EVENTS, as dialogs do by default): page-changing (vetoable) for the page
// being left, page-changed and page-shown for the new page, cancel (vetoable), help; finished to the
// wizard itself.
class wxScrollingWizard : public wxWizard, public wxDialogHelper
{
    wxDECLARE_DYNAMIC_CLASS(wxScrollingWizard);
    wxDECLARE_EVENT_TABLE();

public:
    wxScrollingWizard();
    wxScrollingWizard(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxBitmap& bitmap = wxNullBitmap, const wxPoint& pos = wxDefaultPosition,
                      long style = wxDEFAULT_DIALOG_STYLE);
    ~wxScrollingWizard() override;

    // Member defaults; points the helper part at the wizard.
    void Init();

    // Creates the window as a dialog and builds the controls. Set the extra style
    // (wxWIZARD_EX_HELPBUTTON) before.
    bool Create(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxBitmap& bitmap = wxNullBitmap, const wxPoint& pos = wxDefaultPosition,
                long style = wxDEFAULT_DIALOG_STYLE);

    bool RunWizard(wxWizardPage* firstPage) override;
    wxWizardPage* GetCurrentPage() const override;
    // Before the first page is shown only.
    void SetPageSize(const wxSize& size) override;
    wxSize GetPageSize() const override;
    void FitToPage(const wxWizardPage* firstPage) override;
    wxSizer* GetPageAreaSizer() const override;
    void SetBorder(int border) override;

    // Shows the page (none: the wizard ends with OK). False when the page being left vetoed it.
    bool SwitchToPage(wxWizardPage* page, bool forward);
    bool ShowPage(wxWizardPage* page, bool goingForward = true) override { return SwitchToPage(page, goingForward); }
    bool IsRunning() const { return m_currentPage != nullptr; }

    void DoCreateControls() override;

    // Fixes the layout at the first page, adapting it to the display once.
    virtual void LayoutPageArea();
    // With a placement set, makes the picture as high as the page area (see the placement flags
    // wxWIZARD_VALIGN_*, wxWIZARD_HALIGN_*, wxWIZARD_TILE). False without a placement.
    virtual bool FitPictureToPageArea(wxBitmap& picture);

    // The wizard's own adaptation: every page reached through the page-area sizer and the next
    // links that has a sizer gets a scrolled window; the wizard is fitted to the display.
    bool AdaptLayout() override;
    bool CanDoLayoutAdaptation() override { return CanAdaptLayout(); }
    bool DoLayoutAdaptation() override { return AdaptLayout(); }

    using wxDialogHelper::GetMainButtonIds;
    using wxDialogHelper::IsMainButtonId;

    // The default picture beside the pages and how it is fitted to the page area.
    void SetBitmap(const wxBitmap& bitmap) { m_picture = bitmap; }
    wxBitmap GetBitmap() const { return m_picture; }
    void SetBitmapBackgroundColour(const wxColour& colour) { m_pictureBackground = colour; }
    const wxColour& GetBitmapBackgroundColour() const { return m_pictureBackground; }
    void SetBitmapPlacement(int placement) { m_picturePlacement = placement; }
    int GetBitmapPlacement() const { return m_picturePlacement; }
    void SetMinimumBitmapWidth(int width) { m_minimumPictureWidth = width; }
    int GetMinimumBitmapWidth() const { return m_minimumPictureWidth; }

    // Copies the picture over the rectangle column by column, each column from the top.
    static bool TilePicture(const wxRect& rect, wxDC& dc, const wxBitmap& picture);

protected:
    void BuildPictureRow(wxBoxSizer* mainColumn);
    void BuildSeparatorLine(wxBoxSizer* mainColumn);
    void BuildButtonRow(wxBoxSizer* mainColumn);
    void BuildBackNextPair(wxBoxSizer* buttonRow);

    // wxWizard's protected hooks, answered by this class's own operations.
    void DoWizardLayout() override { LayoutPageArea(); }
    bool ResizeBitmap(wxBitmap& bitmap) override { return FitPictureToPageArea(bitmap); }

    void OnBackOrNextButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnHelpButton(wxCommandEvent& event);
    void OnWizardPageEvent(wxWizardEvent& event);
    // Alt with the mnemonic of Back, Next/Finish or Help, and Return, act on the button at once.
    void OnCharHook(wxKeyEvent& event);
    // The focus set on the first page before the wizard was on screen is checked once it is active.
    void OnShow(wxShowEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnIdle(wxIdleEvent& event);

private:
    friend class wxScrollingWizardSizer;

    bool IsSmallScreen() const;
    // Whether the page-area sizer sits in the layout (which then owns it).
    bool IsPageAreaSizerPlaced() const;
    int Scaled(int pixels) const;
    // Keyboard focus across a page change: taken off the page about to be hidden, so that no hidden
    // control keeps the writer's typing, and put on the shown page's first field (the default button
    // when it has none) unless the page placed it on one of its own controls itself.
    void MoveFocusOffPage(wxWizardPage* page);
    void FocusShownPage(wxWizardPage* page);
    // Gives the keys again to the shown page's focused field (else its first field); false when that
    // field cannot take them natively yet.
    bool RefocusShownPage();
    // The button whose mnemonic the key is, enabled and shown; null for none.
    wxButton* FindButtonForMnemonic(int keyCode) const;
    // Sends the button's click as a click of the mouse does.
    void ClickButton(wxButton* button);

    // Gives the page a scrolled window holding its former content; null for a page without sizer.
    wxScrolledWindow* MakePageScrollable(wxWizardPage* page);

    wxSize m_requestedPageSize;
    wxPoint m_wizardPosition;
    wxWizardPage* m_currentPage;
    wxBitmap m_picture;
    wxButton* m_backButton;
    wxButton* m_nextButton;
    wxStaticBitmap* m_pictureCtrl;
    int m_pageBorder;
    bool m_hasStarted;
    bool m_runModally;
    bool m_usingPageSizer;
    bool m_focusPageOnActivation;
    bool m_refocusPageWhenIdle;
    wxBoxSizer* m_pictureAndPageSizer;
    wxScrollingWizardSizer* m_pageAreaSizer;
    wxColour m_pictureBackground;
    int m_picturePlacement;
    int m_minimumPictureWidth;
};
