// Links from a card to another card (kind 1: the card's id and its sheet's name) or to a sheet (kind 2:
// a sheet name, card id -1). Name, type, description and file name travel with a link (copied, compared
// and stored) but are not followed. A link list owns its links.
#pragma once

#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class qmPlotweaveDocument;
class qmPlotweaveCard;

enum
{
    qmCARD_LINK_NONE = 0,
    qmCARD_LINK_CARD = 1,
    qmCARD_LINK_SHEET = 2
};

class qmCardLink : public wxObject
{
public:
    qmCardLink() { Init(); }
    qmCardLink(const qmCardLink& link) : wxObject() { Assign(link); }
    qmCardLink& operator=(const qmCardLink& link)
    {
        Assign(link);
        return *this;
    }
    void Init();
    void Assign(const qmCardLink& link);
    bool IsEqual(const qmCardLink& link) const;

    // The card whose id is the link's card id, on any sheet of the document; null for -1 or no such card.
    qmPlotweaveCard* GetLinkedCard(qmPlotweaveDocument* document) const;
    // Shows the linked sheet and card; false when the sheet name is empty or names no sheet.
    bool GoTo(qmPlotweaveDocument* document) const;
    // The sheet name, then "/" and an excerpt of the linked card's summary when the card exists.
    wxString GetDisplayText(qmPlotweaveDocument* document, int maxLength) const;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& text) { m_name = text; }
    const wxString& GetType() const { return m_type; }
    void SetType(const wxString& text) { m_type = text; }
    int GetCardId() const { return m_cardId; }
    void SetCardId(int id) { m_cardId = id; }
    const wxString& GetSheetName() const { return m_sheetName; }
    void SetSheetName(const wxString& name) { m_sheetName = name; }
    const wxString& GetFilename() const { return m_filename; }
    void SetFilename(const wxString& name) { m_filename = name; }

private:
    int m_kind;
    wxString m_description;
    wxString m_name;
    wxString m_type;
    int m_cardId;
    wxString m_sheetName;
    wxString m_filename;

    wxDECLARE_DYNAMIC_CLASS(qmCardLink);
};

class qmCardLinks : public wxObject
{
public:
    qmCardLinks() = default;
    qmCardLinks(const qmCardLinks& links) : wxObject() { Copy(links); }
    ~qmCardLinks() override { Clear(); }
    qmCardLinks& operator=(const qmCardLinks& links)
    {
        Copy(links);
        return *this;
    }

    // Null for an index outside the list.
    qmCardLink* GetLink(int index) const;
    void AddLink(qmCardLink* link);
    bool RemoveLink(qmCardLink* link, bool deleteLink = true);
    bool RemoveLinkToCard(int cardId);
    bool RemoveLinkToSheet(const wxString& sheetName);
    qmCardLink* FindLinkByName(const wxString& name) const;
    void Copy(const qmCardLinks& links);
    void Clear();
    bool IsEqual(const qmCardLinks& links) const;
    int GetCount() const { return static_cast<int>(m_links.GetCount()); }
    const wxList& GetLinks() const { return m_links; }

private:
    wxList m_links;

    wxDECLARE_CLASS(qmCardLinks);
};
