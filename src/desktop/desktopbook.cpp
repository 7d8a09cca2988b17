// The desktop control's book: the framed pages over the desktop, their place, their shadow and the
// formatting toolbar shared by whatever text is edited on the desktop.
#include "desktop/desktopctrl.h"

#include "books/aids/cookies.h"
#include "controls/editorcontainer.h"
#include "desktop/desktopshapes.h"
#include "desktop/desktopwindow.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/kindcast.h"
#include "foundation/text/appresources.h"
#include "foundation/ui/windowlookup.h"
#include "pinboard/scalingeditor.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/bookctrl.h>
#include <wx/config.h>
#include <wx/dc.h>

namespace
{
// The quotations page when it is the book's current page, else null.
qmCookieContainerWindow* DesktopBookQuotationsPage(qmDesktopBook* book)
{
    return book ? qmDynamicCast<qmCookieContainerWindow>(book->GetCurrentPageWindow()) : nullptr;
}

// Extra height of a quotation page over its laid-out content.
const int kDesktopQuotationPadding = 15;
// How far the shadow's corner pictures reach into the book's corners.
const int kDesktopShadowOffset = 35;
} // namespace

void qmDesktopCtrl::CreateBook()
{
    if (m_book)
        return;
    m_book = new qmDesktopBook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxEmptyString);
    m_book->Hide();
    ApplyCloseButtonSetting();
    if (!m_dropShadows.IsReady())
        LoadDropShadows();
}

void qmDesktopCtrl::DestroyBook()
{
    if (!m_book)
        return;
    HideBook();
    qmDesktopBook* book = m_book;
    m_book = nullptr;
    delete book;
}

void qmDesktopCtrl::ApplyCloseButtonSetting()
{
    if (!m_book)
        return;
    bool show = false;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxConfigBase* config = manager && manager->GetConfig() ? manager->GetConfig() : wxConfigBase::Get(false);
    if (config)
        config->Read(wxT("General/ShowDesktopCloseButton"), &show, false);
    m_book->ShowCloseButton(show);
}

int qmDesktopCtrl::ShowBookPage(int page)
{
    if (!m_book)
        return 0;
    // Bringing Home to the front puts the desktop back to its board; what was shown before decides
    // whether the page is shown again or only focused.
    const bool wasShown = m_book->IsShown();
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowTool(_("Home"));
    const int current = m_book->GetSelection();
    // The page already in front stays as it is and only takes the focus; when bringing Home forward put
    // the board back, it is laid out and shown again below, with the shared toolbar attached to it.
    if (page == current && wasShown && m_book->IsShown() && !DesktopBookQuotationsPage(m_book))
    {
        if (page != -1)
            if (wxWindow* window = m_book->GetCurrentPageWindow())
                window->SetFocus();
        return 1;
    }
    AttachEditorToToolbar(false, true);
    LayoutBook();
    if (page >= 0 && size_t(page) < m_book->GetPageCount())
        m_book->SetSelection(size_t(page));
    if (page == current)
        if (qmCookieContainerWindow* quotations = DesktopBookQuotationsPage(m_book))
            quotations->ShowNewQuotation();
    LayoutBook();
    m_book->Show();
    if (wxWindow* window = m_book->GetCurrentPageWindow())
        window->SetFocus();
    m_book->PositionButtonContainer();
    AttachEditorToToolbar(true, true);
    Refresh(true);
    return 1;
}

void qmDesktopCtrl::HideBook()
{
    if (!m_book)
        return;
    AttachEditorToToolbar(false, true);
    m_book->Hide();
    m_book->PositionButtonContainer();
    // The desktop itself takes the keys. Once it holds the book it counts as a container that hands the
    // focus on to its children, and with the book hidden the focus would go nowhere: no window would see
    // the tool keys (Alt+4 and the rest) then.
    SetCanFocus(true);
    SetFocusIgnoringChildren();
    Refresh(true);
}

void qmDesktopCtrl::LayoutBook()
{
    if (!m_book)
        return;
    const wxSize client = GetClientSize();
    const int margin = m_bookMargin;
    wxRect place(margin, margin, client.x - 2 * margin, client.y - 2 * margin);

    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (settings && settings->m_restrictEditorWidth && settings->m_maxEditorWidth < client.x - 2 * margin)
    {
        place.width = settings->m_maxEditorWidth;
        place.x = (client.x - place.width) / 2;
    }
    // The room the book may take at most: inside the margins and clear of the start button.
    int left = margin;
    const int right = client.x - margin;
    if (m_startButton)
    {
        // The start button's right edge plus the gap, less one: the book never covers the button.
        const wxRect button = m_startButton->GetRect(m_board);
        const int clear = button.x + button.width + m_horizontalGap - 1;
        left = wxMax(left, clear);
        if (place.x < clear)
        {
            place.width -= clear - place.x;
            place.x = clear;
        }
    }
    qmCookieContainerWindow* quotations = DesktopBookQuotationsPage(m_book);
    if (quotations && quotations->GetHtmlWindow())
    {
        const int height = quotations->GetContentHeight() + kDesktopQuotationPadding;
        if (height < place.height)
        {
            place.y = margin + (place.height - height) / 2;
            place.height = height;
        }
    }
    else if (auto* container = qmDynamicCast<wxEditorContainerWindow>(m_book->GetCurrentPageWindow()))
    {
        if (container->GetUseBestSize() && container->GetEditorWindow())
        {
            const wxSize best = container->GetEditorBestSize();
            if (best.x + 2 < place.width)
            {
                place.x += (place.width - (best.x + 2)) / 2;
                place.width = best.x + 2;
            }
            else if (best.x + 2 > place.width && right - left > place.width)
            {
                // The restricted width keeps lines of text readable; a page of controls squeezed below its
                // best width would be cut off without a scroll bar, so it takes the room it needs.
                place.width = wxMin(best.x + 2, right - left);
                place.x = wxMin(wxMax(left, (client.x - place.width) / 2), right - place.width);
            }
            if (best.y + 2 < place.height)
            {
                place.y = margin + (place.height - (best.y + 2)) / 2;
                place.height = best.y + 2;
            }
        }
    }
    const wxPoint origin = GetViewStartInPixels();
    m_book->SetSize(place.x - origin.x, place.y - origin.y, wxMax(place.width, 1), wxMax(place.height, 1));
    Refresh(true);
}

wxRichTextEditorContainerWindow* qmDesktopCtrl::FindEditorContainer(wxWindow* window)
{
    if (!window)
        window = FindShownWindowOfClass(this, CLASSINFO(wxRichTextCtrlEx));
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent())
    {
        if (auto* container = qmDynamicCast<wxRichTextEditorContainerWindow>(parent))
            return container;
        if (parent == this)
            break;
    }
    return nullptr;
}

void qmDesktopCtrl::ReleaseAttachedEditor()
{
    if (!m_attached.editor)
        return;
    wxRichTextEditorContainerWindow* editor = m_attached.editor;
    editor->SetToolBarAndControls(m_attached.toolBar, m_attached.styleBox, m_attached.fontBox, m_attached.sizeBox);
    editor->DoSetStyleSheet(nullptr);
    m_attached = AttachedEditor();
}

void qmDesktopCtrl::AttachEditorToToolbar(bool attach, bool show)
{
    wxRichTextEditorContainerWindow* editor = FindEditorContainer(nullptr);
    auto* desktopWindow = qmDynamicCast<wxRichTextEditorContainerWindow>(GetParent());
    if (!desktopWindow)
        return;
    // Letting go gives the editor its own controls back even when it is hidden by now.
    if (!attach)
        ReleaseAttachedEditor();
    if (!editor && attach)
        return;
    auto* customisable = qmDynamicCast<qmRichTextEditorContainerWindow>(desktopWindow);
    wxToolBarCustomisationInfo* info = customisable ? customisable->FindToolBarInfo() : nullptr;
    bool showToolBar = false;
    if (attach)
    {
        if (m_attached.editor != editor)
        {
            ReleaseAttachedEditor();
            m_attached.editor = editor;
            m_attached.toolBar = editor->GetToolBar();
            m_attached.styleBox = editor->GetStyleBox();
            m_attached.fontBox = editor->GetFontBox();
            m_attached.sizeBox = editor->GetSizeBox();
            if (m_attached.toolBar && m_attached.toolBar != desktopWindow->GetToolBar())
                m_attached.toolBar->Hide();
        }
        editor->SetToolBarAndControls(desktopWindow->GetToolBar(), desktopWindow->GetStyleBox(),
                                      desktopWindow->GetFontBox(), desktopWindow->GetSizeBox());
        editor->DoSetStyleSheet(editor->GetDocumentStyleSheet());
        if (!show)
            return;
        showToolBar = !info || info->IsShown();
    }
    if (wxToolBar* toolBar = desktopWindow->GetToolBar())
        toolBar->Show(showToolBar);
    desktopWindow->LayoutWindows();
}

void qmDesktopCtrl::LoadDropShadows()
{
    static const wxChar* const kShadowNames[wxDROP_SHADOW_PIECE_COUNT] = {
        wxT("dropshadow_topleft.png"),  wxT("dropshadow_topright.png"), wxT("dropshadow_bottomright.png"),
        wxT("dropshadow_bottomleft.png"), wxT("dropshadow_top.png"),    wxT("dropshadow_right.png"),
        wxT("dropshadow_bottom.png"),   wxT("dropshadow_left.png")};
    m_dropShadows.SetCornerInset(kDesktopShadowOffset);
    wxAppResources* resources = wxAppResources::Get();
    for (int piece = 0; piece < wxDROP_SHADOW_PIECE_COUNT; ++piece)
    {
        wxBitmap bitmap;
        if (resources)
            resources->LoadBitmap(bitmap, wxString(wxT("Resources/")) + kShadowNames[piece], wxBITMAP_TYPE_PNG);
        m_dropShadows.SetBitmap(wxDropShadowPiece(piece), bitmap);
    }
}

void qmDesktopCtrl::DrawShapes(wxDC& dc)
{
    wxPinboardCtrl::DrawShapes(dc);
    if (!m_book || !m_book->IsShown() || !m_dropShadows.IsReady())
        return;
    wxRect rect = m_book->GetRect();
    rect.Offset(GetViewStartInPixels());
    m_dropShadows.Draw(rect, dc);
}

void qmDesktopCtrl::OnDesktopLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (!m_book || !m_book->IsShown())
        return;
    const wxPoint pt = event.GetPosition() + GetVisibleRect().GetTopLeft();
    if (!HitTest(pt))
        HideBook();
}

void qmDesktopCtrl::OnBookPageChanged(wxBookCtrlEvent& event)
{
    if (!m_book || event.GetEventObject() != m_book)
    {
        event.Skip();
        return;
    }
    if (event.GetSelection() != -1)
        if (qmCookieContainerWindow* quotations = DesktopBookQuotationsPage(m_book))
            quotations->ShowNewQuotation();
}

void qmDesktopCtrl::OnQuotationShown(wxCommandEvent& event)
{
    // The book is as high as the quotation's card: a new quotation of another length sizes it anew, or a
    // long one would be cut off and a short one float in an empty frame. While the book is being shown it
    // is laid out by the showing itself.
    if (m_book && m_book->IsShown() && event.GetEventObject() == DesktopBookQuotationsPage(m_book))
    {
        LayoutBook();
        m_book->PositionButtonContainer();
        Refresh(true);
    }
}

bool qmDesktopCtrl::ApplyStyleSheetToEditor(wxRichTextStyleSheet* sheet, int pointShift)
{
    auto* editor = qmDynamicCast<qmDesktopRichTextEditorContainerWindow>(FindEditorContainer(nullptr));
    return editor && editor->ApplyStyleSheetToEditor(sheet, pointShift);
}

bool qmDesktopCtrl::ApplyLookToEditor(const wxPinboardVisualProperties& look)
{
    auto* editor = qmDynamicCast<qmDesktopRichTextEditorContainerWindow>(FindEditorContainer(nullptr));
    return editor && editor->ApplyLookToEditor(look);
}
