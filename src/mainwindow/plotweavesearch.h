// The global search over the outline shown in the main window: the cards of every sheet and level, and the
// project notes. Hits are delivered one per FindNext, in sheet, level and card order (track by track, then
// column by column), each card field in a fixed order.
//
// Contract: BeginSearch takes the outline document from GetSearchDocument and the card fields that are
// enabled, and resets the position; the document must stay unchanged for the rest of the search. A card's content is converted to plain text once
// per card, however many hits it holds. Locations are file path | label | card id | occurrence | index |
// field name, read back only by GoToItem.
#pragma once

#include "mainwindow/searchhandler.h"
#include "foundation/text/stringlists.h"
#include "outline/model/outlinemodel.h"

#include <vector>

class qmNotes;
class wxTextEntryBase;
class qmPlotweaveDocument;

class qmPlotweaveSearchHandler : public qmSearchHandler
{
public:
    qmPlotweaveSearchHandler();

    bool GetCategories(wxArrayString& names) const override;
    bool GetSubcategories(const wxString& category, wxArrayString& names) const override;
    bool BeginSearch() override;
    bool FindNext(const wxString& text, const wxArrayString& tags, int flags, wxGlobalSearchItem& item) override;
    bool GoToItem(const wxGlobalSearchItem& item) override;
    bool HasSubcategoryIcon(const wxString& category, const wxString& subcategory) const override;
    bool HasCategoryIcon(const wxString& category) const override;
    wxIcon GetSubcategoryIcon(const wxString& category, const wxString& subcategory) const override;
    wxIcon GetCategoryIcon(const wxString& category) const override;

protected:
    // The outline document the search window's main window shows; null without one (then nothing is found).
    virtual qmPlotweaveDocument* GetSearchDocument() const;
    // Shows a located hit in the outliner through the outliner's answers (qmFindOutlineHooks) and selects
    // the occurrence in its text pane when that pane is shown; false without the search window's main window.
    virtual bool ShowCardHit(qmPlotweaveDocument* document, qmPlotweaveCard* card, const wxArrayString& fields,
                             const wxGlobalSearchItem& item);
    virtual bool ShowNoteHit(qmPlotweaveDocument* document, int noteIndex, const wxArrayString& fields,
                             const wxGlobalSearchItem& item);

private:
    bool FindInCards(const wxString& text, int flags, wxGlobalSearchItem& item);
    bool FindInCard(qmPlotweaveCard* card, const wxString& text, int flags, wxGlobalSearchItem& item);
    // Whether the card field's text can hold the search text; false only for summary and content that
    // the card's lower search text rules out.
    bool CardFieldMayHold(const qmPlotweaveCard* card, const wxString& text);
    // Whether the card of the listed level may hold the text in any field (the level's search index).
    bool LevelCardMayHold(const qmPlotweaveCard* card, const wxString& text);
    // A card's annotations (its id given) or the project notes (cardId -1).
    bool FindInNotes(const qmNotes& notes, int cardId, const wxString& text, int flags, wxGlobalSearchItem& item);
    // Every hit of a text from the text position; fills the item and records the hit.
    bool FindInText(const wxString& searchedText, const wxString& text, int flags, const wxString& label,
                    int number1, int number3, const wxString& fieldName, wxGlobalSearchItem& item);
    // One hit at most for a list of names (players, tags).
    bool FindInNames(const wxArrayString& names, const wxString& text, int flags, const wxString& label,
                     int cardId, wxGlobalSearchItem& item);
    void FillItem(const wxString& searchedText, int position, const wxString& label, int number1, int number3,
                  const wxString& fieldName, const wxString& text, wxGlobalSearchItem& item) const;
    void NextField();
    // Selects the location's occurrence in a shown control; false when it cannot.
    static bool SelectHitIn(wxTextEntryBase* control, const wxArrayString& fields, const wxGlobalSearchItem& item);
    wxString CardPlainContent(const qmPlotweaveCard* card);

    wxString m_category;
    // The current level's cards in search order (the vector kept from level to level and search to search)
    // and the index of the card being searched.
    std::vector<qmPlotweaveCard*> m_levelCards;
    size_t m_levelCard = 0;
    // The searched text's lower form, which rules out the summary and content of most cards at once.
    wxLowerSearchNeedle m_needle;
    // The listed level's cards that may hold the text (sorted by address), for the text's lower form.
    std::vector<const qmPlotweaveCard*> m_levelMayHold;
    std::string m_levelMayHoldForm;
    bool m_levelMayHoldListed = false;
    qmPlotweaveLevel* m_listedLevel = nullptr;
    bool m_levelCardsListed = false;
    int m_textPosition = 0;
    int m_occurrence = 0;
    int m_cardField = 0;
    int m_levelIndex = 0;
    int m_sheetIndex = 0;
    int m_noteIndex = 0;
    int m_noteField = 0;
    qmPlotweaveDocument* m_document = nullptr;
    // Which card fields the search covers, taken when it begins (Description, Content, ... in field order).
    bool m_cardFieldEnabled[6] = {};
};
