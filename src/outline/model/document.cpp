/*
 * Builds a new project's starting content, numbers the cards inside their columns, lists and
 * writes the picture and icon files of the project, and derives its style sheets. Styles flow one
 * way: the own sheet is copied into the effective sheet, which then takes missing styles from a
 * report template, and that result is copied and scaled into the display sheet. A change at one
 * stage reaches the next when that one is rebuilt. Work on cards across sheets goes through
 * ForEachCard with a lambda. View and canvas links may be null, and then the model changes without
 * any redraw.
 */
#include "outline/model/document.h"
#include "foundation/files/fileops.h"

#include "outline/model/cardlinks.h"

#include "foundation/files/paths.h"
#include "images/imageblock.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/utils.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <unordered_set>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveDocument, wxDocument);

namespace
{
// Shared by the whole process and read once per document, in the constructor, so a factory has to
// be installed before the documents that need it are made.
qmPlotweaveDatabaseFactory g_documentDatabaseFactory = nullptr;

// Adds copies of the template's styles of one category whose names the sheet lacks in that category.
template <typename Definition, typename Count, typename Get, typename Find, typename Add>
void DocumentAddMissingStyles(Count count, Get get, Find find, Add add)
{
    // The sheet is searched again for each style, after earlier additions, so a template holding
    // one name twice adds just the first of them.
    for (size_t i = 0; i < count(); i++)
    {
        // The sheet receives its own heap copy and takes it over; the template keeps its
        // definition, and either sheet can be destroyed without affecting the other.
        const Definition* definition = get(i);
        if (definition && !find(definition->GetName()))
            add(new Definition(*definition));
    }
}

// An attribute that sets no point size is left that way, so the style goes on inheriting its size.
// A size of 0 or -2 that is set becomes 1.
void DocumentClampFontSize(wxRichTextAttr& attr)
{
    if (attr.HasFontPointSize() && attr.GetFontSize() < 1)
        attr.SetFontPointSize(1);
}

// A shrunk card label font may push font sizes to 0 or below; nothing is drawn smaller than 1 pt.
void DocumentClampStyleSheetFontSizes(wxRichTextStyleSheet& sheet)
{
    for (size_t i = 0; i < sheet.GetParagraphStyleCount(); i++)
        DocumentClampFontSize(sheet.GetParagraphStyle(i)->GetStyle());
    for (size_t i = 0; i < sheet.GetCharacterStyleCount(); i++)
        DocumentClampFontSize(sheet.GetCharacterStyle(i)->GetStyle());
    for (size_t i = 0; i < sheet.GetBoxStyleCount(); i++)
        DocumentClampFontSize(sheet.GetBoxStyle(i)->GetStyle());
    // A list style carries attributes for each of its ten levels besides its base style, so
    // clamping the base alone would leave the levels with sizes below 1.
    for (size_t i = 0; i < sheet.GetListStyleCount(); i++)
    {
        wxRichTextListStyleDefinition* list = sheet.GetListStyle(i);
        DocumentClampFontSize(list->GetStyle());
        for (int level = 0; level < 10; level++)
            if (wxRichTextAttr* attr = list->GetLevelAttributes(level))
                DocumentClampFontSize(*attr);
    }
}

void DocumentCollectStyleNames(const wxArrayString& names, std::unordered_set<wxString>& into)
{
    for (const wxString& name : names)
        into.insert(name);
}

// Paragraph and character names go into separate sets because the two kinds may share a name, and
// use of one must not keep the other alive.
void DocumentCollectNoteStyleNames(const qmNotes& notes, std::unordered_set<wxString>& paragraphs,
                                   std::unordered_set<wxString>& characters)
{
    for (wxList::compatibility_iterator node = notes.GetNotes().GetFirst(); node; node = node->GetNext())
    {
        const qmNote* note = static_cast<qmNote*>(node->GetData());
        DocumentCollectStyleNames(note->GetAutoParagraphStyles(), paragraphs);
        DocumentCollectStyleNames(note->GetAutoCharacterStyles(), characters);
    }
}

// Writes, or only lists, the picture files of the notes under the prefix.
bool DocumentNotePictures(const qmNotes& notes, const wxString& prefix, const wxString& folder, bool write,
                          wxArrayString* names)
{
    // A failed write is remembered but does not end the loop, so the remaining pictures are still
    // written and the result tells whether all of them succeeded.
    bool ok = true;
    for (int i = 0; i < notes.GetCount(); i++)
    {
        const wxString name = notes.MakeImageFileName(i, prefix, folder);
        // An empty name means the note has no picture file. The test comes before the image block
        // is used, so a note that gets a name must also have a block.
        if (name.empty())
            continue;
        if (names)
            names->Add(name);
        if (write && !notes.GetNote(i)->GetImageBlock()->Write(name))
            ok = false;
    }
    return ok;
}
} // namespace

qmPlotweaveDocument::qmPlotweaveDocument()
    : m_pockets(nullptr, 0), m_contextCard(nullptr), m_contextColumn(0), m_contextLevel(0), m_contextFlag(false),
      m_refreshPending(true), m_refreshRequestTime(0), m_autoSaveTime(wxGetLocalTime()), m_focusBlink(false),
      m_useHighlighting(qmGetPlotweaveServices().ReadSettingBool("Misc/UseHighlighting", false)),
      m_autoFormatScript(false), m_reduceStyleDimensions(true), m_styleDimensionScale(50),
      m_useHtmlInContent(true), m_currentColumn(0), m_tagSearchMode(qmTAG_SEARCH_ALL), m_tagSearchOptions(127),
      m_cacheValid(false), m_fileVersion(0.0), m_showNavigator(false), m_styleSheet(new wxRichTextStyleSheet),
      m_effectiveStyleSheet(nullptr), m_displayStyleSheet(nullptr)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    qmObjectWithProperties* storyRecord = new qmObjectWithProperties;
    storyRecord->SetProperty("story-name", wxVariant("story"));
    m_story.AddRecord(storyRecord);
    EnsureMainSheet();
    // The factory runs while the document is still being constructed: the tables have no names yet
    // and the visual properties are not loaded, so it should keep the pointer rather than read
    // those. A null result leaves the database without a back end from here.
    if (g_documentDatabaseFactory)
        if (wbDatabaseInterface* backEnd = g_documentDatabaseFactory(this))
            m_database.SetInterface(backEnd);
    m_visualProperties.CopyFromSettings();
    m_characters.SetName("Characters");
    m_locations.SetName("Locations");
    m_story.SetName("Story");
    // Nothing stores the print selection in a project file: every document, new or opened, starts with
    // all of it chosen, so its reports show its sheets until the print selection dialog narrows them.
    m_printSelection.SetAllSelected(true);
}

// Returns the earlier factory so that a caller can put it back afterwards. Null is accepted and
// makes later documents skip the back end; existing documents are not affected.
qmPlotweaveDatabaseFactory qmSetPlotweaveDatabaseFactory(qmPlotweaveDatabaseFactory factory)
{
    qmPlotweaveDatabaseFactory previous = g_documentDatabaseFactory;
    g_documentDatabaseFactory = factory;
    return previous;
}

// The context card is just a reference and is cleared, not deleted. The three style sheets are
// separate objects owned here; the effective and display sheets stay null until first needed,
// which delete accepts.
qmPlotweaveDocument::~qmPlotweaveDocument()
{
    m_contextCard = nullptr;
    m_sheets.DeleteAll();
    delete m_styleSheet;
    delete m_effectiveStyleSheet;
    delete m_displayStyleSheet;
}

// ---------------------------------------------------------------------------------------------------
// Structure and view

void qmPlotweaveDocument::EnsureMainSheet()
{
    // A sheet is added just when there is none, but the column reset below runs on each call, so
    // this belongs before the first level's columns are filled.
    if (m_sheets.GetCount() == 0)
        m_sheets.AddSheet(new qmPlotweaveSheet(_("Main Sheet")));
    if (qmPlotweaveLevel* level = m_sheets.GetSheet(0)->GetFirstLevel())
        level->GetColumns().SetCount(0);
}

void qmPlotweaveDocument::ClearTreeItemIds()
{
    for (qmPlotweaveSheetList::compatibility_iterator node = m_sheets.GetSheets().GetFirst(); node;
         node = node->GetNext())
        node->GetData()->ClearTreeItemIds();
}

// The cast gives null both when the document has no view and when its first view is of another
// kind, so callers need a single null test for both cases.
qmPlotweaveViewLink* qmPlotweaveDocument::GetViewLink() const
{
    return dynamic_cast<qmPlotweaveViewLink*>(GetFirstView());
}

// Without a linked view the application's top window stands in as a parent for dialogs and the
// like. The result is null when there is no application object or no top window.
wxWindow* qmPlotweaveDocument::GetFrame() const
{
    if (qmPlotweaveViewLink* view = GetViewLink())
        return view->GetViewFrame();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

qmPlotweaveSheet* qmPlotweaveDocument::GetCurrentSheet() const
{
    qmPlotweaveViewLink* view = GetViewLink();
    return view ? view->GetCurrentSheet() : nullptr;
}

qmPlotweaveLevel* qmPlotweaveDocument::GetCurrentLevel() const
{
    qmPlotweaveViewLink* view = GetViewLink();
    return view ? view->GetCurrentLevel() : nullptr;
}

bool qmPlotweaveDocument::HasSelectedCards() const
{
    const qmPlotweaveLevel* level = GetCurrentLevel();
    return level && !level->GetSelectedCards().IsEmpty();
}

// The time is stamped when the flag is cleared as well as when it is set, so it gives the last
// call, not necessarily the last request.
void qmPlotweaveDocument::SetPendingRefresh(bool pending)
{
    m_refreshPending = pending;
    m_refreshRequestTime = wxGetLocalTime();
}

// The comparison respects case, so "Kitchen" and "kitchen" are kept as two details.
void qmPlotweaveDocument::AddUsedLocationDetail(const wxString& detail)
{
    if (m_usedLocationDetails.Index(detail, true) == wxNOT_FOUND)
        m_usedLocationDetails.Add(detail);
}

// ---------------------------------------------------------------------------------------------------
// Card order, selection and copying

void qmPlotweaveDocument::SetCardSelected(qmPlotweaveLevel* level, qmPlotweaveCard* card, bool selected)
{
    // Selection is recorded twice, as a flag on the card and as a list in the level, and this
    // keeps the two in step. With a null level just the flag changes.
    if (!card)
        return;
    card->SetSelected(selected);
    if (!level)
        return;
    if (selected)
        level->AddToSelection(card);
    else
        level->RemoveFromSelection(card);
}

// Gives the cards an action on one card should cover. An unselected card stands alone; a selected
// one comes first, followed by the rest of the selection: with A, B and C selected, asking for B
// gives B, A, C. A null card gives the plain selection. Cards are appended, so the caller passes
// an empty list for a fresh answer.
void qmPlotweaveDocument::GetSelectionWithCard(qmPlotweaveLevel* level, qmPlotweaveCard* card,
                                               qmPlotweaveCardList& cards) const
{
    if (card)
    {
        cards.Append(card);
        if (!card->IsSelected())
            return;
    }
    if (!level)
        return;
    for (qmPlotweaveCardList::compatibility_iterator node = level->GetSelectedCards().GetFirst(); node;
         node = node->GetNext())
        if (node->GetData() != card)
            cards.Append(node->GetData());
}

void qmPlotweaveDocument::GetCardListBounds(const qmPlotweaveCardList& cards, int& minColumn, int& maxColumn,
                                            int& minRow, int& maxRow) const
{
    // These values are the answer for an empty list, which a caller can recognise by a minimum
    // greater than its maximum. Cards at columns 5 and 7 give 5 and 7.
    minColumn = 100000;
    maxColumn = 0;
    minRow = 100000;
    maxRow = 0;
    bool first = true;
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        const qmPlotweaveCard* card = node->GetData();
        // The first card sets every bound, so no part of the empty-list answer survives: cards far right
        // keep their minimums, and cards made at column -1 (a paste given no column) their maximums.
        minColumn = first ? card->GetColumn() : wxMin(minColumn, card->GetColumn());
        minRow = first ? card->GetRow() : wxMin(minRow, card->GetRow());
        maxColumn = first ? card->GetColumn() : wxMax(maxColumn, card->GetColumn());
        maxRow = first ? card->GetRow() : wxMax(maxRow, card->GetRow());
        first = false;
    }
}

// Both row 0 and lastRow are allowed targets. Cards in rows 2 and 4 moved by -3 give false, since
// 2 - 3 is -1, with minRow set to 2. An empty list gives true and a minRow of 1000.
bool qmPlotweaveDocument::CanMoveCardRowsBy(const qmPlotweaveCardList& cards, int rowOffset, int lastRow,
                                            int& minRow) const
{
    minRow = 1000;
    bool first = true;
    bool can = true;
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        const int row = node->GetData()->GetRow();
        minRow = first ? row : wxMin(minRow, row);
        first = false;
        // The loop goes on after a refusal so that minRow still covers all the cards.
        if (row + rowOffset < 0 || row + rowOffset > lastRow)
            can = false;
    }
    return can;
}

// Renumbers the cards themselves as well as filling the ordered list. Under the custom policy,
// cards A, B, C, D with subcolumns 2, 0, 2, -1 come out as B, A, C, D numbered 0 to 3: B and A
// hold places, C collides with A, and D had no place.
void qmPlotweaveDocument::OrderColumnCards(const qmPlotweaveCardList& cards, qmPlotweaveCardList& ordered) const
{
    const int policy = m_visualProperties.GetCardOrderPolicy();
    int next = 0;
    if (policy == qmCARD_ORDER_CUSTOM)
    {
        // The first card of each subcolumn keeps its place in subcolumn order; a later card that collides
        // with it waits for the end, like the cards not yet placed.
        std::map<int, qmPlotweaveCard*> placed;
        for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        {
            qmPlotweaveCard* card = node->GetData();
            if (card->GetSubcolumn() < 0)
                continue;
            // The emplace fails when the subcolumn is already taken, and -1 then hands the card to
            // the last loop.
            if (!placed.emplace(card->GetSubcolumn(), card).second)
                card->SetSubcolumn(-1);
        }
        // The map runs in ascending key order, so counting with next closes gaps: places 0 and 2
        // become 0 and 1.
        for (const auto& entry : placed)
        {
            entry.second->SetSubcolumn(next++);
            ordered.Append(entry.second);
        }
    }
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveCard* card = node->GetData();
        // The track policy takes all cards in list order, whatever number they had. Otherwise just
        // the cards still at -1 are appended, continuing from the last number given out.
        if (policy == qmCARD_ORDER_TRACK || card->GetSubcolumn() == -1)
        {
            card->SetSubcolumn(next++);
            ordered.Append(card);
        }
    }
}

// Numbers the cards of one column and then sets its subcolumn count. Three cards give a count of 3
// when the master track setting is on and 1 when it is off.
void qmPlotweaveDocument::ReorderColumnCards(qmPlotweaveLevel* level, int column, bool refresh)
{
    if (!level || column < 0)
        return;
    qmPlotweaveColumns& columns = level->GetColumns();
    // The column may lie beyond those that exist so far, so it is created before its count is set.
    columns.EnsureColumn(column);
    columns.SetSubcolumnCount(column, 0);
    qmPlotweaveCardList cards, ordered;
    level->GetColumnCards(column, cards);
    OrderColumnCards(cards, ordered);
    if (qmGetPlotweaveServices().ReadSettingBool("Misc/ShowMasterTrack", false))
        columns.SetSubcolumnCount(column, static_cast<int>(ordered.GetCount()));
    // A column keeps at least one subcolumn, even when it is empty or the setting is off.
    if (columns.GetSubcolumnCount(column) == 0)
        columns.SetSubcolumnCount(column, 1);
    // Callers that reorder many columns pass false and update the scrollbars once at the end.
    if (refresh)
        if (qmPlotweaveViewLink* view = GetViewLink())
            if (qmPlotweaveCanvasLink* canvas = qmGetCanvasLink(view->GetCurrentCanvas()))
                canvas->UpdateScrollbars();
}

void qmPlotweaveDocument::ReorderLevelCards(qmPlotweaveLevel* level)
{
    if (!level)
        return;
    for (int i = 0; i < level->GetColumns().GetCount(); i++)
        ReorderColumnCards(level, i, false);
    // Asks for the canvas of this level's own sheet, which need not be the one currently shown.
    if (qmPlotweaveViewLink* view = GetViewLink())
        if (qmPlotweaveCanvasLink* canvas = qmGetCanvasLink(view->GetSheetCanvas(level->GetSheet())))
            canvas->UpdateScrollbars();
}

void qmPlotweaveDocument::ReorderSheetCards(qmPlotweaveSheet* sheet)
{
    if (!sheet)
        return;
    for (qmPlotweaveLevelList::compatibility_iterator node = sheet->GetLevels().GetFirst(); node;
         node = node->GetNext())
        ReorderLevelCards(node->GetData());
}

// ---------------------------------------------------------------------------------------------------
// Notes, pictures and icons

void qmPlotweaveDocument::SetProjectNote(const wxString& title, const wxString& text)
{
    // The title serves as the key: a known title has its text replaced in place, an unknown one
    // adds a note.
    const int index = m_projectNotes.FindNoteIndexByTitle(title);
    if (index == -1)
        m_projectNotes.AddNote(new qmNote(title, text));
    else
        m_projectNotes.SetNoteText(index, text);
}

int qmPlotweaveDocument::FindProjectNote(const wxString& title) const
{
    return m_projectNotes.FindNoteIndexByTitle(title);
}

bool qmPlotweaveDocument::DeleteProjectNote(int index)
{
    m_projectNotes.DeleteNote(index);
    return true;
}

bool qmPlotweaveDocument::SaveProjectNoteImages(const wxString& folder) const
{
    return DocumentNotePictures(m_projectNotes, "ProjectNotes", folder, true, nullptr);
}

// Runs the same routine as SaveProjectNoteImages with writing off, so for the same folder the
// listed names match the files a save would produce.
void qmPlotweaveDocument::GetProjectNoteImageFileNames(const wxString& folder, wxArrayString& names) const
{
    DocumentNotePictures(m_projectNotes, "ProjectNotes", folder, false, &names);
}

// As with project notes, a failed picture does not stop the others. The empty name is tested
// first, so notes without a picture file are passed over and do not count as failures.
bool qmPlotweaveDocument::SaveCardImages(const wxString& folder) const
{
    bool ok = true;
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        for (int i = 0; i < card->GetNotes().GetCount(); i++)
        {
            const wxString name = card->MakeImageFileName(i, folder);
            if (!name.empty() && !card->GetNotes().GetNote(i)->GetImageBlock()->Write(name))
                ok = false;
        }
    });
    return ok;
}

// Has to choose names exactly as SaveCardImages does, or the list would no longer match the files
// written.
void qmPlotweaveDocument::GetCardImageFileNames(const wxString& folder, wxArrayString& names) const
{
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        for (int i = 0; i < card->GetNotes().GetCount(); i++)
        {
            const wxString name = card->MakeImageFileName(i, folder);
            if (!name.empty())
                names.Add(name);
        }
    });
}

// Touches image notes on cards; the project notes are not visited.
void qmPlotweaveDocument::ClearNoteBitmaps()
{
    ForEachCard([](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        for (int i = 0; i < card->GetNotes().GetCount(); i++)
        {
            qmNote* note = card->GetNotes().GetNote(i);
            if (note->GetKind() == qmNOTE_KIND_IMAGE)
                note->SetBitmap(wxNullBitmap);
        }
    });
}

// Pairs each icon file in use with its destination. An icon used by ten cards yields one pair.
// Tags without a definition and icons whose file cannot be found are left out, so they do not
// count as errors later.
void qmPlotweaveDocument::CollectTagIconCopies(const wxString& folder,
                                               std::vector<std::pair<wxString, wxString>>& copies) const
{
    std::unordered_set<wxString> targets;
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        for (const wxString& tagName : card->GetTags())
        {
            const qmCardTag* tag = m_cardTags.FindTag(tagName);
            if (!tag)
                continue;
            const wxString source = wxNormalisePath(services.FindIconFileName(tag->GetIconName()));
            if (source.empty() || !wxFileExists(source))
                continue;
            const wxString target = wxJoinPath(wxNormalisePath(folder), wxFileName(source).GetFullName());
            // The destination is the key because it must be unique: of two different sources with
            // the same file name, the first one met is copied.
            if (targets.insert(target).second)
                copies.emplace_back(source, target);
        }
    });
}

void qmPlotweaveDocument::GetTagIconFileNames(const wxString& folder, wxArrayString& names) const
{
    std::vector<std::pair<wxString, wxString>> copies;
    CollectTagIconCopies(folder, copies);
    for (const auto& copy : copies)
        names.Add(copy.second);
}

// Existing files are overwritten, and a failed copy does not stop the rest.
bool qmPlotweaveDocument::CopyTagIconFiles(const wxString& folder) const
{
    std::vector<std::pair<wxString, wxString>> copies;
    CollectTagIconCopies(folder, copies);
    bool ok = true;
    for (const auto& copy : copies)
        if (!wxCopyFile(copy.first, copy.second, true))
            ok = false;
    return ok;
}

// ---------------------------------------------------------------------------------------------------
// Style sheets

void qmPlotweaveDocument::SetOwnStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    // Takes ownership of the new sheet. Setting the current sheet again must do nothing, as the
    // delete below would destroy the very sheet being kept.
    if (styleSheet == m_styleSheet)
        return;
    delete m_styleSheet;
    m_styleSheet = styleSheet;
}

wxRichTextStyleSheet* qmPlotweaveDocument::GetStyleSheet()
{
    // The template setting is read on this first build only; a later change of the setting takes
    // effect through BuildStyleSheet.
    if (!m_effectiveStyleSheet)
    {
        const qmPlotweaveServices& services = qmGetPlotweaveServices();
        const wxString templateName = services.ReadSettingString("Misc/ReportStyle", wxEmptyString);
        BuildStyleSheet(templateName.empty() ? nullptr : services.FindReportTemplateStyleSheet(templateName));
    }
    return m_effectiveStyleSheet;
}

void qmPlotweaveDocument::BuildStyleSheet(wxRichTextStyleSheet* templateStyleSheet)
{
    // The sheet object is emptied and reused, so a sheet pointer from GetStyleSheet stays valid,
    // while pointers to single style definitions in it do not.
    if (m_effectiveStyleSheet)
        m_effectiveStyleSheet->DeleteStyles();
    else
        m_effectiveStyleSheet = new wxRichTextStyleSheet;
    // The project's own styles go in first, so they win over template styles of the same name.
    if (m_styleSheet)
        m_effectiveStyleSheet->Copy(*m_styleSheet);
    if (!templateStyleSheet)
        return;
    AddMissingStyles(*m_effectiveStyleSheet, *templateStyleSheet);
}

// Covers paragraph, list and character styles, each checked within its own kind. The false passed
// to the find calls limits the search to the target itself, leaving out sheets linked to it.
void qmPlotweaveDocument::AddMissingStyles(wxRichTextStyleSheet& target, wxRichTextStyleSheet& from)
{
    wxRichTextStyleSheet* sheet = &target;
    wxRichTextStyleSheet* source = &from;
    DocumentAddMissingStyles<wxRichTextParagraphStyleDefinition>(
        [source] { return source->GetParagraphStyleCount(); },
        [source](size_t i) { return source->GetParagraphStyle(i); },
        [sheet](const wxString& name) { return sheet->FindParagraphStyle(name, false) != nullptr; },
        [sheet](wxRichTextParagraphStyleDefinition* def) { sheet->AddParagraphStyle(def); });
    DocumentAddMissingStyles<wxRichTextListStyleDefinition>(
        [source] { return source->GetListStyleCount(); }, [source](size_t i) { return source->GetListStyle(i); },
        [sheet](const wxString& name) { return sheet->FindListStyle(name, false) != nullptr; },
        [sheet](wxRichTextListStyleDefinition* def) { sheet->AddListStyle(def); });
    DocumentAddMissingStyles<wxRichTextCharacterStyleDefinition>(
        [source] { return source->GetCharacterStyleCount(); },
        [source](size_t i) { return source->GetCharacterStyle(i); },
        [sheet](const wxString& name) { return sheet->FindCharacterStyle(name, false) != nullptr; },
        [sheet](wxRichTextCharacterStyleDefinition* def) { sheet->AddCharacterStyle(def); });
}

void qmPlotweaveDocument::UpdateDisplayStyleSheet()
{
    if (!m_displayStyleSheet)
        m_displayStyleSheet = new wxRichTextStyleSheet;
    wxRichTextStyleSheet* effective = GetStyleSheet();
    // Starts again from the unscaled effective sheet each time; scaling the old display sheet
    // further would add up with every font change.
    m_displayStyleSheet->DeleteStyles();
    if (effective)
        m_displayStyleSheet->Copy(*effective);
    // Style sizes are taken as meant for a 12 pt label font. A 9 pt font gives a difference of -3
    // and a fraction of 0.25; 12 pt needs no scaling. Dividing by 12.0 keeps the fraction, which
    // whole-number division would turn into 0.
    const int difference = m_visualProperties.GetCardLabelFont().GetPointSize() - 12;
    if (difference != 0)
    {
        qmGetPlotweaveServices().ScaleStyleSheet(*m_displayStyleSheet, std::abs(difference) / 12.0, difference);
        DocumentClampStyleSheetFontSizes(*m_displayStyleSheet);
    }
}

wxRichTextStyleSheet* qmPlotweaveDocument::GetDisplayStyleSheet()
{
    // Builds on first use only, so a changed label font or style needs UpdateDisplayStyleSheet or
    // InvalidateCardStyles to show.
    if (!m_displayStyleSheet)
        UpdateDisplayStyleSheet();
    return m_displayStyleSheet;
}

// The sheet is rebuilt before the buffers are marked invalid, so content made again afterwards
// finds the new styles.
void qmPlotweaveDocument::InvalidateCardStyles()
{
    UpdateDisplayStyleSheet();
    ForEachCard([](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        card->SetContentBufferValid(false);
    });
}

// First gathers the automatic style names that cards and notes report as used, then removes the
// automatic styles not among them. Styles with other names stay even when unused. Just the own
// sheet is changed; the sheets derived from it keep their copies until rebuilt.
void qmPlotweaveDocument::PurgeUnusedAutomaticStyles()
{
    if (!m_styleSheet || (m_styleSheet->GetParagraphStyleCount() == 0 && m_styleSheet->GetCharacterStyleCount() == 0))
        return;
    std::unordered_set<wxString> paragraphs, characters;
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        DocumentCollectStyleNames(card->GetAutoParagraphStyles(), paragraphs);
        DocumentCollectStyleNames(card->GetAutoCharacterStyles(), characters);
        DocumentCollectNoteStyleNames(card->GetNotes(), paragraphs, characters);
    });
    DocumentCollectNoteStyleNames(m_projectNotes, paragraphs, characters);

    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    // Counts down because a removal shifts the later entries: with three styles, removing index 1
    // moves the last one there, and it has been checked already. Testing before the decrement also
    // ends the unsigned loop properly at 0.
    for (size_t i = m_styleSheet->GetParagraphStyleCount(); i-- > 0;)
    {
        wxRichTextParagraphStyleDefinition* def = m_styleSheet->GetParagraphStyle(i);
        // The true argument of the removal deletes the definition as well as unlinking it, so def
        // must not be used afterwards.
        if (services.IsAutomaticStyleName(def->GetName()) && !paragraphs.count(def->GetName()))
            m_styleSheet->RemoveParagraphStyle(def, true);
    }
    for (size_t i = m_styleSheet->GetCharacterStyleCount(); i-- > 0;)
    {
        wxRichTextCharacterStyleDefinition* def = m_styleSheet->GetCharacterStyle(i);
        if (services.IsAutomaticStyleName(def->GetName()) && !characters.count(def->GetName()))
            m_styleSheet->RemoveCharacterStyle(def, true);
    }
}

// Prefers the project name, then the file name, then the document title, which also serves a
// project that has not been saved yet.
wxString qmPlotweaveDocument::GetDisplayName() const
{
    const wxString name = GetProjectName();
    if (!name.empty())
        return name;
    const wxString fileName = qmShownFileName(GetFilename(), wxS("pvk"));
    if (!fileName.empty())
        return fileName;
    return qmShownFileName(GetTitle(), wxS("pvk"));
}

// Links refer to a sheet by its name as text, so renaming a sheet without this call would leave
// them pointing at the old name. The comparison respects case.
void qmPlotweaveDocument::RenameSheetInLinks(const wxString& oldName, const wxString& newName)
{
    if (oldName == newName)
        return;
    const auto rename = [&oldName, &newName](qmPlotweaveCard* card) {
        const qmCardLinks* links = card->GetLinks();
        // A card may have no links object, so the pointer is tested in the loop condition before
        // the count is read.
        for (int index = 0; links && index < links->GetCount(); ++index)
            if (links->GetLink(index)->GetSheetName() == oldName)
                links->GetLink(index)->SetSheetName(newName);
    };
    ForEachCard([&rename](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) { rename(card); });
    // Cards in the pockets are fetched separately and get the same treatment, so their links still
    // fit when they are used again.
    qmPlotweaveCardList pocketCards;
    m_pockets.GetAllCards(pocketCards);
    for (qmPlotweaveCardList::compatibility_iterator node = pocketCards.GetFirst(); node; node = node->GetNext())
        rename(node->GetData());
}
