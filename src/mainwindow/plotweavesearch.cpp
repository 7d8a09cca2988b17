/*
 * Searches a Plotweave document one hit per call, and later brings a chosen hit back on screen.
 * FindNext is a walk that can be resumed: its place (category, sheet, level, card, field, note and
 * text position) lives in members, so BeginSearch must reset them before the first call. Cards are
 * first narrowed through the level's search index, then read field by field. FillItem writes the
 * place of a hit into the item's location as a list of strings; GoToItem reads that list, finds
 * the open document and shows the card or note. Writer and readers must agree on the order of that
 * list.
 */
#include "mainwindow/plotweavesearch.h"

#include "toolhost/accessors.h"
#include "app/quillmereapp.h"
#include "foundation/kindcast.h"
#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"

#include <wx/docview.h>
#include <wx/textentry.h>

#include <algorithm>
#include <utility>

namespace
{
const wxChar* const kPlotweaveSearchCards = wxT("Plotweave Cards");
const wxChar* const kPlotweaveSearchNotes = wxT("Plotweave Notes");
// A field's index in this list is its number everywhere else: in m_cardField, the switch in
// FindInCard, m_cardFieldEnabled and the icon colours. Reordering the names means changing all of
// these together.
const wxChar* const kPlotweaveSearchCardFields[] = {wxT("Description"), wxT("Content"), wxT("Annotation"),
                                                    wxT("Setting"),     wxT("Players"), wxT("Tags")};
const int kPlotweaveSearchCardFieldCount = 6;

// The field names as strings, made once: the search asks for one per field of every card.
const wxString& PlotweaveSearchCardFieldLabel(int field)
{
    static const wxString labels[kPlotweaveSearchCardFieldCount] = {
        kPlotweaveSearchCardFields[0], kPlotweaveSearchCardFields[1], kPlotweaveSearchCardFields[2],
        kPlotweaveSearchCardFields[3], kPlotweaveSearchCardFields[4], kPlotweaveSearchCardFields[5]};
    return labels[field];
}


} // namespace

qmPlotweaveSearchHandler::qmPlotweaveSearchHandler() : qmSearchHandler(wxT("Plotweave")) {}

// FindNext works through the categories in the order given here, and BeginSearch names the first
// one itself, so the two must stay in step.
bool qmPlotweaveSearchHandler::GetCategories(wxArrayString& names) const
{
    names.Add(kPlotweaveSearchCards);
    names.Add(kPlotweaveSearchNotes);
    return true;
}

bool qmPlotweaveSearchHandler::GetSubcategories(const wxString& category, wxArrayString& names) const
{
    if (category == kPlotweaveSearchCards)
    {
        for (const wxChar* field : kPlotweaveSearchCardFields)
            names.Add(field);
        return true;
    }
    if (category == kPlotweaveSearchNotes)
    {
        names.Add(wxT("Title"));
        names.Add(wxT("Content"));
        return true;
    }
    return false;
}

qmPlotweaveDocument* qmPlotweaveSearchHandler::GetSearchDocument() const
{
    return GetDialogPlotweaveDocument();
}

bool qmPlotweaveSearchHandler::BeginSearch()
{
    m_category = kPlotweaveSearchCards;
    m_textPosition = m_occurrence = m_cardField = 0;
    // Clearing this flag makes FindInCards list the first level afresh, which also sets
    // m_levelCard back to 0; that is why the card position is not reset here.
    m_levelCardsListed = false;
    m_levelIndex = m_sheetIndex = m_noteIndex = m_noteField = 0;
    m_document = GetSearchDocument();
    CommitPaneEdits(m_document);
    // The card fields' switches are read once per search, not once per card. Those of the project
    // notes are asked again for each note in FindInNotes.
    for (int field = 0; field < kPlotweaveSearchCardFieldCount; field++)
        m_cardFieldEnabled[field] = IsSubcategoryEnabled(kPlotweaveSearchCards, PlotweaveSearchCardFieldLabel(field));
    // True even without a document: FindNext then passes over both categories and reports no hit.
    return true;
}

// An empty m_category means the walk is finished, so further calls keep answering false until
// BeginSearch runs again.
bool qmPlotweaveSearchHandler::FindNext(const wxString& text, const wxArrayString&, int flags, wxGlobalSearchItem& item)
{
    while (!m_category.empty())
    {
        if (m_document && IsCategoryEnabled(m_category))
        {
            // The card number -1 tells FindInNotes that these are the project's notes and not a
            // card's annotations.
            const bool hit = m_category == kPlotweaveSearchCards
                                 ? FindInCards(text, flags, item)
                                 : FindInNotes(m_document->GetProjectNotes(), -1, text, flags, item);
            if (hit)
                return true;
        }
        wxArrayString names;
        GetCategories(names);
        const int index = names.Index(m_category, true);
        // After the cards (index 0) come the notes (index 1); after the notes, index 2 is past the
        // end and the category becomes empty, which ends the loop.
        m_category = index != wxNOT_FOUND && size_t(index) + 1 < names.GetCount() ? names[index + 1] : wxString();
        m_sheetIndex = m_levelIndex = 0;
        m_levelCardsListed = false;
        m_cardField = -1;
        NextField();
    }
    return false;
}

bool qmPlotweaveSearchHandler::FindInCards(const wxString& text, int flags, wxGlobalSearchItem& item)
{
    const qmPlotweaveSheets& sheets = m_document->GetSheets();
    // The loops have no start value because they resume where the last hit left them. Inner
    // positions are reset only in the step expressions, which a return on a hit skips.
    for (; m_sheetIndex < sheets.GetCount(); m_sheetIndex++, m_levelIndex = 0)
    {
        qmPlotweaveSheet* sheet = sheets.GetSheet(m_sheetIndex);
        for (; m_levelIndex < sheet->GetLevelCount(); m_levelIndex++, m_levelCardsListed = false)
        {
            // The level's cards are listed once: walking card by card would search the grid anew for each.
            // Only the cards that may hold the text are listed; another text searches the level anew.
            const std::string& form = m_needle.FormOf(text);
            if (!m_levelCardsListed || form != m_levelMayHoldForm)
            {
                m_levelCards.clear();
                // The index has to fill m_levelMayHold before GetCardsRowByRow uses it to pick the
                // cards. The listed pointers are not owned here and stay in use from one call to
                // the next, so the level's cards must live as long as the search does.
                m_listedLevel = sheet->GetLevel(m_levelIndex);
                m_listedLevel->GetSearchIndex().ListCardsThatMayHold(form, m_levelMayHold);
                m_levelMayHoldForm = form;
                m_levelMayHoldListed = true;
                m_document->GetCardsRowByRow(m_listedLevel, m_levelCards, m_levelMayHold);
                m_levelCard = 0;
                m_levelCardsListed = true;
            }
            for (; m_levelCard < m_levelCards.size(); ++m_levelCard)
            {
                qmPlotweaveCard* card = m_levelCards[m_levelCard];
                // The index only names candidates. FindInCard still reads the text itself, with
                // the search's flags, before anything counts as a hit.
                if (LevelCardMayHold(card, text) && FindInCard(card, text, flags, item))
                    return true;
                // NextField turns the -1 into 0, so the next card starts at its first field with
                // all positions cleared. After a hit this is skipped, and the next call continues
                // inside the same card.
                m_cardField = -1;
                NextField();
            }
        }
    }
    return false;
}

bool qmPlotweaveSearchHandler::FindInCard(qmPlotweaveCard* card, const wxString& text, int flags,
                                          wxGlobalSearchItem& item)
{
    // A field that is switched off, ruled out or exhausted moves on through NextField in the
    // loop's step. FindInNames has already called NextField when it reports a hit; the return then
    // bypasses the step, so the field is not advanced twice. A hit in Players (4) thus leaves Tags
    // (5) for the next call.
    for (; m_cardField < kPlotweaveSearchCardFieldCount; NextField())
    {
        if (!m_cardFieldEnabled[m_cardField] || !CardFieldMayHold(card, text))
            continue;
        const wxString& label = PlotweaveSearchCardFieldLabel(m_cardField);
        bool hit = false;
        switch (m_cardField)
        {
        case 0:
            hit = FindInText(card->GetSummary(), text, flags, label, card->GetId(), 0, wxString(), item);
            break;
        case 1:
            hit = FindInText(CardPlainContent(card), text, flags, label, card->GetId(), 0, wxString(), item);
            break;
        // Read through the const accessors: the mutable ones count as a change of the card's text.
        case 2:
            hit = FindInNotes(std::as_const(*card).GetAnnotations(), card->GetId(), text, flags, item);
            break;
        case 4:
            hit = FindInNames(std::as_const(*card).GetPlayers(), text, flags, label, card->GetId(), item);
            break;
        case 5:
            hit = FindInNames(std::as_const(*card).GetTags(), text, flags, label, card->GetId(), item);
            break;
        default:
            // "Setting" covers no card text.
            break;
        }
        if (hit)
            return true;
    }
    return false;
}

bool qmPlotweaveSearchHandler::LevelCardMayHold(const qmPlotweaveCard* card, const wxString& text)
{
    const std::string& form = m_needle.FormOf(text);
    // With no level listed nothing can be ruled out, so the card must be read.
    if (!m_listedLevel)
        return true;
    if (!m_levelMayHoldListed || form != m_levelMayHoldForm)
    {
        // Once per level and text: one pass over the level's text instead of a visit to every card.
        m_listedLevel->GetSearchIndex().ListCardsThatMayHold(form, m_levelMayHold);
        m_levelMayHoldForm = form;
        m_levelMayHoldListed = true;
    }
    // The binary search needs m_levelMayHold sorted by pointer value. The visiting order is kept
    // apart, in m_levelCards, and must not be applied to this list.
    return std::binary_search(m_levelMayHold.begin(), m_levelMayHold.end(), card);
}

// The card's quick test covers the description and the content only. The other fields answer true,
// meaning they have to be read, not that they match.
bool qmPlotweaveSearchHandler::CardFieldMayHold(const qmPlotweaveCard* card, const wxString& text)
{
    if (m_cardField != 0 && m_cardField != 1)
        return true;
    return card->MayHoldInSummaryOrContent(m_needle.FormOf(text));
}

// Serves both the project's notes and a card's annotations. Within a note m_noteField is 0 for the
// title and 1 for the text, so a title with several hits is finished before the text begins. The
// Title and Content switches apply to project notes only; annotations were already checked as one
// card field.
bool qmPlotweaveSearchHandler::FindInNotes(const qmNotes& notes, int cardId, const wxString& text, int flags,
                                           wxGlobalSearchItem& item)
{
    const bool projectNotes = cardId < 0;
    const wxString label = projectNotes ? wxString() : wxString(wxT("Annotation"));
    for (; m_noteIndex < notes.GetCount(); m_noteIndex++, m_noteField = 0)
    {
        if (m_noteField == 0)
        {
            if ((!projectNotes || IsSubcategoryEnabled(kPlotweaveSearchNotes, wxT("Title"))) &&
                FindInText(notes.GetNoteTitle(m_noteIndex), text, flags, label, cardId, m_noteIndex, wxT("Title"),
                           item))
                return true;
            m_noteField = 1;
            m_textPosition = m_occurrence = 0;
        }
        // Notes of other types are searched by title alone. The switch is called "Content", but
        // the hit is recorded as "Text", the word ShowCardHit and ShowNoteHit compare with.
        if (notes.IsTextNote(m_noteIndex) &&
            (!projectNotes || IsSubcategoryEnabled(kPlotweaveSearchNotes, wxT("Content"))) &&
            FindInText(PlainTextOf(notes.GetNoteText(m_noteIndex)), text, flags, label, cardId,
                       m_noteIndex, wxT("Text"), item))
            return true;
        m_textPosition = m_occurrence = 0;
    }
    return false;
}

bool qmPlotweaveSearchHandler::FindInText(const wxString& searchedText, const wxString& text, int flags,
                                          const wxString& label, int number1, int number3, const wxString& fieldName,
                                          wxGlobalSearchItem& item)
{
    const int position = FindFrom(text, flags, searchedText, m_textPosition);
    if (position < 0)
        return false;
    // FillItem stores m_occurrence, so it must run before the counter rises: the first hit is
    // number 0. Looking for "ana" in "banana", without whole words, finds position 1 as occurrence
    // 0, then continues from 2 and finds position 3 as occurrence 1.
    FillItem(searchedText, position, label, number1, number3, fieldName, text, item);
    // The next search starts one character after this hit's start, so overlapping hits are found too.
    m_textPosition = position + 1;
    m_occurrence++;
    return true;
}

// Each name is searched from its start, and the first match ends the field: with the tags "red"
// and "dark red", a search for "red" reports only the first.
bool qmPlotweaveSearchHandler::FindInNames(const wxArrayString& names, const wxString& text, int flags,
                                           const wxString& label, int cardId, wxGlobalSearchItem& item)
{
    for (const wxString& name : names)
    {
        const int position = FindFrom(text, flags, name, 0);
        if (position < 0)
            continue;
        FillItem(name, position, label, cardId, 0, wxString(), text, item);
        // One hit per card: the next call goes on with the next field.
        NextField();
        return true;
    }
    return false;
}

// The location holds, in order: file name, label, card id (-1 for project notes), occurrence
// counted from 0, note index and field name. The second hit in the content of card 12 gives the
// file name, Content, 12, 1, 0 and an empty name. GoToItem and its helpers read these by position,
// so new fields belong at the end.
void qmPlotweaveSearchHandler::FillItem(const wxString& searchedText, int position, const wxString& label,
                                        int number1, int number3, const wxString& fieldName, const wxString& text,
                                        wxGlobalSearchItem& item) const
{
    wxArrayString fields;
    fields.Add(m_document->GetFilename());
    fields.Add(label);
    fields.Add(wxString::Format(wxT("%d"), number1));
    fields.Add(wxString::Format(wxT("%d"), m_occurrence));
    fields.Add(wxString::Format(wxT("%d"), number3));
    fields.Add(fieldName);
    item.SetLocation(MakeItemLocation(fields));
    item.SetCategory(m_category);
    item.SetSubcategory(m_category == kPlotweaveSearchCards ? label : wxString());
    item.SetSearchText(text);
    item.SetContext(MakeContext(searchedText, position));
}

// Clears every position inside a field along with the step. Callers that set m_cardField to -1
// first use this as a full restart at field 0.
void qmPlotweaveSearchHandler::NextField()
{
    m_cardField++;
    m_textPosition = m_occurrence = 0;
    m_noteIndex = m_noteField = 0;
}

wxString qmPlotweaveSearchHandler::CardPlainContent(const qmPlotweaveCard* card)
{
    // The card keeps the plain text of rich content (made again only when the content changed).
    return card->GetPlainContent();
}

bool qmPlotweaveSearchHandler::GoToItem(const wxGlobalSearchItem& item)
{
    const wxArrayString fields = ParseItemLocation(item.GetLocation());
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (fields.GetCount() < 5 || !manager)
        return false;
    qmPlotweaveDocument* document = nullptr;
    // The document must still be open under the same file name. One of another kind with that name
    // fails the cast, and the walk goes on to the next.
    for (wxList::compatibility_iterator node = manager->GetDocuments().GetFirst(); node && !document;
         node = node->GetNext())
    {
        wxDocument* open = static_cast<wxDocument*>(node->GetData());
        if (open->GetFilename() == fields[0])
            document = qmDynamicCast<qmPlotweaveDocument>(open);
    }
    if (!document)
        return false;
    long index = -1;
    if (item.GetCategory() == kPlotweaveSearchNotes)
        return fields[4].ToLong(&index) && ShowNoteHit(document, int(index), fields, item);
    // The id is looked up anew because the item holds no pointer; if it no longer leads to a card,
    // the jump fails.
    long cardId = 0;
    qmPlotweaveCard* card = fields[2].ToLong(&cardId) ? document->GetSheets().FindCardById(int(cardId)) : nullptr;
    return card && ShowCardHit(document, card, fields, item);
}

bool qmPlotweaveSearchHandler::ShowCardHit(qmPlotweaveDocument* document, qmPlotweaveCard* card,
                                           const wxArrayString& fields, const wxGlobalSearchItem& item)
{
    qmMainFrame* frame = GetDialogMainFrame();
    if (!frame)
        return false;
    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    qmPlotweaveLevel* level = document->GetSheets().FindLevelOfCard(card);
    if (level && level->GetSheet())
        hooks.ShowLevel(frame, level);
    const wxString& label = fields[1];
    const wxString fieldName = fields.GetCount() > 5 ? fields[5] : wxString();
    // Panes 1, 2 and 3 hold the text of the description, the content and an annotation. 0 stands
    // for a hit without text to select, such as a player, a tag or an annotation's title; the page
    // named by the label is then shown instead.
    int pane = label == wxT("Description") ? 1 : label == wxT("Content") ? 2 : 0;
    wxTextEntryBase* control = nullptr;
    if (label == wxT("Annotation"))
    {
        control = hooks.ShowCardInPane(frame, card, 3);
        long index = -1;
        // The annotations may have changed since the search, so the stored index is checked
        // against their present count.
        if (fields[4].ToLong(&index) && index >= 0 && index < card->GetAnnotations().GetCount())
            hooks.ShowAnnotation(frame, int(index));
        pane = fieldName == wxT("Text") ? 3 : 0;
    }
    if (pane == 0)
    {
        hooks.ShowCardInPane(frame, card, 0);
        hooks.SelectPage(frame, label);
    }
    else
    {
        if (pane != 3)
            control = hooks.ShowCardInPane(frame, card, pane);
        // The pane is asked to show the card again only when the hit could be selected. A failed
        // selection does not fail the jump, since the card has been shown by then.
        if (SelectHitIn(control, fields, item))
            hooks.ShowCard(frame, card, pane);
    }
    ShowOutliner(frame);
    return true;
}

bool qmPlotweaveSearchHandler::ShowNoteHit(qmPlotweaveDocument*, int noteIndex, const wxArrayString& fields,
                                           const wxGlobalSearchItem& item)
{
    qmMainFrame* frame = GetDialogMainFrame();
    if (!frame)
        return false;
    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    hooks.SelectPage(frame, wxT("Notes"));
    wxTextEntryBase* control = hooks.ShowProjectNote(frame, noteIndex);
    ShowOutliner(frame);
    // A hit in the title ends with the note being shown; only a hit in the text has a place to
    // select.
    if (fields.GetCount() > 5 && fields[5] == wxT("Text"))
        SelectHitIn(control, fields, item);
    return true;
}

bool qmPlotweaveSearchHandler::SelectHitIn(wxTextEntryBase* control, const wxArrayString& fields,
                                           const wxGlobalSearchItem& item)
{
    // wxTextEntryBase is not itself a window, so the cast across to wxWindow is what allows the
    // visibility test. A null control gives a null window and the answer false.
    wxWindow* window = dynamic_cast<wxWindow*>(control);
    long occurrence = 0;
    if (!window || !window->IsShown() || !fields[3].ToLong(&occurrence))
        return false;
    // The occurrence number is right only under the flags it was counted with. In "Cat cat",
    // occurrence 0 of "cat" with matching case is the second word; ignoring case it would be the
    // first.
    const int flags = item.GetFlags();
    return SelectTextOccurrence(control, item.GetSearchText(), int(occurrence),
                                (flags & wxGLOBAL_SEARCH_MATCH_CASE) != 0, (flags & wxGLOBAL_SEARCH_WHOLE_WORD) != 0);
}

bool qmPlotweaveSearchHandler::HasSubcategoryIcon(const wxString& category, const wxString& subcategory) const
{
    wxArrayString names;
    return category == kPlotweaveSearchCards && GetSubcategories(category, names) &&
           names.Index(subcategory, true) != wxNOT_FOUND;
}

bool qmPlotweaveSearchHandler::HasCategoryIcon(const wxString& category) const
{
    return true;
}

wxIcon qmPlotweaveSearchHandler::GetSubcategoryIcon(const wxString& category, const wxString& subcategory) const
{
    if (!HasSubcategoryIcon(category, subcategory))
        return wxIcon();
    // One colour per card field, in field order, written as red, green, blue. They are taken apart
    // by hand because wxColour reads a single number with red in the lowest byte. 0x3A6EA5 becomes
    // 58, 110, 165.
    static const unsigned long kColours[] = {0x3A6EA5, 0x2E8B57, 0xB8860B, 0x6B8E23, 0x8B3A62, 0x4682B4};
    for (int i = 0; i < kPlotweaveSearchCardFieldCount; i++)
        if (subcategory == kPlotweaveSearchCardFields[i])
            return MakeTileIcon(wxColour(kColours[i] >> 16, (kColours[i] >> 8) & 0xFF, kColours[i] & 0xFF),
                                           subcategory.Left(1));
    return wxIcon();
}

wxIcon qmPlotweaveSearchHandler::GetCategoryIcon(const wxString& category) const
{
    if (category == kPlotweaveSearchCards)
        return MakeTileIcon(wxColour(0x80, 0x50, 0x20), wxT("C"));
    if (category == kPlotweaveSearchNotes)
        return MakeTileIcon(wxColour(0x50, 0x50, 0x80), wxT("N"));
    return wxIcon();
}
