// The launcher pane of the home window and the framed book that lies over the desktop.
//
// The desktop window holds the desktop control as its edited window and owns one formatting toolbar,
// hidden until a text is edited on the desktop: a desktop text note's in-place editor, or the journal's
// or notebook's page while the book shows it. It routes the edit and formatting commands to the first
// shown rich-text control inside it, else (edit commands only) to the desktop board.
//
// The desktop book holds the journal, notebook, quotations and names pages that the main window adds;
// the desktop control shows, lays out and hides it (qmDesktopCtrl::ShowBookPage, LayoutBook, HideBook).
#pragma once

#include "controls/externalcontrollerbook.h"
#include "pinboard/scalingeditor.h"
#include "toolhost/richtextpanes.h"

#include <vector>

class qmDesktopCtrl;
class qmDesktopBook;
class wxBitmapButtonMinimal;

class qmRichTextDesktopWindow : public qmRichTextEditorContainerWindow
{
public:
    qmRichTextDesktopWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    qmDesktopCtrl* GetDesktopCtrl() const { return m_desktopCtrl; }

    // Without a recorded customisation: whether a text editor is active on the desktop. With one, while a
    // text editor is active, the toolbar is shown or hidden as it says and the window laid out (true).
    bool ApplyToolBarCustomisation();
    using qmRichTextEditorContainerWindow::ApplyToolBarCustomisation;
    // The toolbar made again from the recorded customisation and bound to the active text editor; hidden
    // while no text editor is active.
    virtual void RefreshToolBar();

    // The first shown rich-text control inside the window (a note's editor, a journal or notebook page),
    // which takes the edit and formatting commands; null without one.
    wxRichTextCtrl* FindCommandTarget() const;

    void OnEditCommand(wxCommandEvent& event);
    void OnUpdateEditCommand(wxUpdateUIEvent& event);
    void OnFormatCommand(wxCommandEvent& event);
    void OnUpdateFormatCommand(wxUpdateUIEvent& event);

private:
    // The target, its editor container first, handles the event without passing it up; false when
    // neither handles it or there is no target.
    bool ForwardToTarget(wxEvent& event) const;

    qmDesktopCtrl* m_desktopCtrl = nullptr;

    wxDECLARE_CLASS(qmRichTextDesktopWindow);
    wxDECLARE_EVENT_TABLE();
};

// The in-place editor of a desktop text note; its style sheets are the desktop database's.
class qmDesktopRichTextEditorContainerWindow : public qmScalingPinboardRichTextContainerWindow
{
public:
    qmDesktopRichTextEditorContainerWindow(qmRichTextDesktopWindow* desktopWindow, wxWindow* parent,
                                           wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                           const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);

    wxRichTextStyleSheet* GetDocumentStyleSheet() override;
    wxRichTextStyleSheet* GetDisplayStyleSheet() override;
    // Any edit marks the desktop board modified, whatever the argument.
    void SetDocumentModified(bool modified) override;
    qmRichTextDesktopWindow* GetDesktopWindow() const { return m_desktopWindow; }

private:
    qmRichTextDesktopWindow* m_desktopWindow = nullptr;

    wxDECLARE_CLASS(qmDesktopRichTextEditorContainerWindow);
};

// The small window beside the book's top-right corner that holds its close button.
class qmDesktopBookButtonContainer : public wxWindow
{
public:
    qmDesktopBookButtonContainer(qmDesktopBook* book, wxWindow* parent);
    ~qmDesktopBookButtonContainer() override;

    void ForgetBook() { m_book = nullptr; }
    void OnEraseBackground(wxEraseEvent& event);

private:
    qmDesktopBook* m_book = nullptr;

    wxDECLARE_CLASS(qmDesktopBookButtonContainer);
    wxDECLARE_EVENT_TABLE();
};

class qmDesktopBook : public wxExternalControllerBook
{
public:
    qmDesktopBook(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                  const wxString& name = wxEmptyString);
    ~qmDesktopBook() override;

    // Keeps the flag; true makes the button (once) and shows it beside the shown book, false hides it.
    void ShowCloseButton(bool show);
    bool IsCloseButtonWanted() const { return m_closeButtonWanted; }
    virtual void CreateButtonContainer();
    // Beside the book's top-right corner while the book is shown, hidden with it (only while wanted).
    virtual void PositionButtonContainer();

    qmDesktopBookButtonContainer* GetButtonContainer() const { return m_buttonContainer; }
    wxBitmapButtonMinimal* GetCloseButton() const { return m_closeButton; }
    void ForgetButtonContainer() { m_buttonContainer = nullptr; }

    // A journal or notebook page is named for the desktop ("Journal Window", "Notebook Window") and the
    // names page takes the whole width; taken out of the book, a page gets back what it had.
    bool InsertPage(size_t index, wxWindow* page, const wxString& text, bool select = false,
                    int imageId = -1) override;

    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnCloseButton(wxCommandEvent& event);

protected:
    wxWindow* DoRemovePage(size_t index) override;

private:
    bool m_closeButtonWanted = false;
    qmDesktopBookButtonContainer* m_buttonContainer = nullptr;
    wxBitmapButtonMinimal* m_closeButton = nullptr;
    // What the pages had before the book changed them.
    struct PageBefore
    {
        wxWindow* page;
        wxString name;
        bool neverCentre;
    };
    std::vector<PageBefore> m_pagesBefore;

    wxDECLARE_CLASS(qmDesktopBook);
    wxDECLARE_EVENT_TABLE();
};
