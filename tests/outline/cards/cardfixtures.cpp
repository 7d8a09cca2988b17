#include "cardfixtures.h"

#include "toolhost/accessors.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>

namespace
{
qmPlotweaveDocument* g_cardFixtureDocument = nullptr;

qmPlotweaveDocument* CardFixtureFindDocument(qmMainFrame*)
{
    return g_cardFixtureDocument;
}

// The frame's address is just a key for registering and unregistering. The object is not a
// qmMainFrame, so nothing may be called through this pointer.
qmMainFrame* CardFixtureToken(wxFrame* frame)
{
    return reinterpret_cast<qmMainFrame*>(frame);
}
}

void CardTestView::ClearMarks()
{
    m_contentChanged = false;
    m_scriptDirty = false;
    m_contentEditTime = 0;
    m_displayStale = false;
    m_treeItemCard = nullptr;
}

CardPaneFixture::CardPaneFixture()
{
    document = new qmPlotweaveDocument;
    sheet = document->GetSheets().GetSheet(0);
    if (sheet->GetLevelCount() == 0)
        sheet->AddLevel(new qmPlotweaveLevel(sheet, 0));
    level = sheet->GetLastLevel();
    level->GetColumns().SetCount(2);
    auto* track = new qmPlotweaveTrack;
    track->SetName("Main");
    level->AddTrack(track);
    first = new qmPlotweaveCard;
    first->SetSummary("First summary");
    first->SetColumn(0);
    track->AddCard(first);
    second = new qmPlotweaveCard;
    second->SetSummary("Second summary");
    second->SetColumn(1);
    track->AddCard(second);
    document->RecalcLevel(level);

    frame = new wxFrame(nullptr, wxID_ANY, "cards", wxDefaultPosition, wxSize(600, 500));
    qmRegisterMainFrame(CardFixtureToken(frame), frame);
    g_cardFixtureDocument = document;
    qmSetPlotweaveDocumentFinder(&CardFixtureFindDocument);

    canvas = new CardTestCanvas;
    canvas->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    view = new CardTestView;
    view->m_sheet = sheet;
    view->m_level = level;
    view->m_canvas = canvas;
    view->SetDocument(document);

    content = new qmCardEditorContentWindow(frame, wxID_ANY, wxPoint(0, 100), wxSize(400, 300));
    mainTab = new qmCardEditorMainTab(frame, wxID_ANY, wxPoint(0, 400), wxSize(400, 200));
    panes = new qmPlotweaveEditWindows(qmPlotweaveEditWindows::PlacementDocked);
    panes->SetOwner(frame);
    panes->SetContentWindow(content);
    panes->SetMainTab(mainTab);
    frame->Show();
}

CardPaneFixture::~CardPaneFixture()
{
    qmSetPlotweaveDocumentFinder(nullptr);
    g_cardFixtureDocument = nullptr;
    qmUnregisterMainFrame(CardFixtureToken(frame));
    // The panes let go of the card while the document, the view and the frame still exist.
    panes->SetCard(nullptr, nullptr);
    delete panes;
    // The document goes with its last view, without asking to save its changes.
    document->Modify(false);
    delete view;
    frame->Destroy();
}

void CardPaneFixture::OpenCard(qmPlotweaveCard* card)
{
    const bool wasModified = document->IsModified();
    // The view gets the card first, so whatever asks it during the load finds the new card.
    view->m_card = card;
    panes->SetCard(card, card ? document : nullptr);
    if (!wasModified)
        document->Modify(false);
}

wxString CardTestRichTextXml(const std::vector<std::pair<wxString, wxString>>& paragraphs)
{
    wxRichTextBuffer buffer;
    for (const auto& paragraph : paragraphs)
    {
        wxRichTextAttr attr;
        attr.SetParagraphStyleName(paragraph.first);
        buffer.AddParagraph(paragraph.second, &attr);
    }
    wxString xml;
    SaveBufferToXMLString(buffer, xml);
    return xml;
}

void CardTestTypeChar(wxWindow* ctrl, wxChar character)
{
    wxKeyEvent event(wxEVT_CHAR);
    // Both codes are set, because a handler may read either the key code or the Unicode character.
    event.m_keyCode = character;
    event.m_uniChar = character;
    event.SetEventObject(ctrl);
    event.SetId(ctrl->GetId());
    ctrl->GetEventHandler()->ProcessEvent(event);
}
