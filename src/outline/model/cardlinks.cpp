/*
 * Resolves a link at the moment of use, by looking up its stored id and sheet name in the
 * document, so a link holds no pointer to a card or sheet and one whose target is gone finds
 * nothing. Jumping selects the sheet first and then the card on that sheet's canvas. The list
 * keeps raw pointers in a wxList, so removing, clearing and copying manage the links' memory
 * themselves.
 */
#include "outline/model/cardlinks.h"

#include "outline/model/document.h"

wxIMPLEMENT_DYNAMIC_CLASS(qmCardLink, wxObject);
wxIMPLEMENT_CLASS(qmCardLinks, wxObject);

// Resets the two integers, which have no default of their own; the strings start empty by
// construction, and keep their text if this is called on a link already filled.
void qmCardLink::Init()
{
    m_kind = qmCARD_LINK_NONE;
    m_cardId = -1;
}

void qmCardLink::Assign(const qmCardLink& link)
{
    m_kind = link.m_kind;
    m_description = link.m_description;
    m_name = link.m_name;
    m_type = link.m_type;
    m_cardId = link.m_cardId;
    m_sheetName = link.m_sheetName;
    m_filename = link.m_filename;
}

bool qmCardLink::IsEqual(const qmCardLink& link) const
{
    return m_kind == link.m_kind && m_description == link.m_description && m_name == link.m_name &&
           m_type == link.m_type && m_cardId == link.m_cardId && m_sheetName == link.m_sheetName &&
           m_filename == link.m_filename;
}

qmPlotweaveCard* qmCardLink::GetLinkedCard(qmPlotweaveDocument* document) const
{
    if (!document || m_cardId == -1)
        return nullptr;
    return document->GetSheets().FindCardById(m_cardId);
}

bool qmCardLink::GoTo(qmPlotweaveDocument* document) const
{
    if (!document || m_sheetName.empty())
        return false;
    qmPlotweaveSheet* sheet = document->GetSheets().FindSheetByName(m_sheetName);
    if (!sheet)
        return false;
    qmPlotweaveViewLink* view = document->GetViewLink();
    if (view)
        view->SelectSheetPage(sheet);
    // From here on the result is true whatever becomes of the card: with the card, view or canvas
    // missing, finding the sheet still counts as success.
    if (m_cardId == -1)
        return true;
    qmPlotweaveCard* card = GetLinkedCard(document);
    qmPlotweaveCanvasLink* canvas = view ? qmGetCanvasLink(view->GetSheetCanvas(sheet)) : nullptr;
    if (card && canvas)
    {
        canvas->SetCurrentCard(card, false, true, true);
        canvas->EditCard(card);
    }
    return true;
}

namespace
{
// Whether the summary holds words after its first line (leading blank lines do not count as a line).
bool CardLinksSummaryContinues(wxString summary)
{
    // With both ends trimmed, a newline that remains has words on both sides: "\nAnn\n" becomes
    // "Ann" and gives false, while "Ann\nBob" has its newline at 3 and gives true. The parameter
    // is a copy, so the caller's summary keeps its blanks.
    summary.Trim(true).Trim(false);
    const int lineEnd = summary.Find('\n');
    if (lineEnd == wxNOT_FOUND)
        return false;
    wxString rest = summary.Mid(lineEnd + 1);
    return !rest.Trim(false).empty();
}
} // namespace

wxString qmCardLink::GetDisplayText(qmPlotweaveDocument* document, int maxLength) const
{
    wxString label = m_sheetName;
    if (const qmPlotweaveCard* card = GetLinkedCard(document))
    {
        // The slash goes in only after a sheet name; without one the label is the excerpt alone.
        if (!label.empty())
            label += "/";
        const wxString summary = card->GetSummary();
        wxString excerpt = MakeTextExcerpt(summary, maxLength);
        // A short summary of several lines shows its first line only; the ellipsis says that more follows,
        // as it does when the summary is cut at the maximum length.
        if (!excerpt.empty() && !excerpt.EndsWith(".") && CardLinksSummaryContinues(summary))
            excerpt += "...";
        label += excerpt;
    }
    return label;
}

qmCardLink* qmCardLinks::GetLink(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<qmCardLink*>(m_links.Item(index)->GetData());
}

void qmCardLinks::AddLink(qmCardLink* link)
{
    // The list owns the pointer from here, so one link must not be added twice or to two lists:
    // each entry is deleted by Clear.
    m_links.Append(link);
}

bool qmCardLinks::RemoveLink(qmCardLink* link, bool deleteLink)
{
    // Drops the node only. With deleteLink false the link lives on and belongs to the caller.
    m_links.DeleteObject(link);
    if (deleteLink)
        delete link;
    return true;
}

bool qmCardLinks::RemoveLinkToCard(int cardId)
{
    for (wxList::compatibility_iterator node = m_links.GetFirst(); node; node = node->GetNext())
    {
        qmCardLink* link = static_cast<qmCardLink*>(node->GetData());
        // Returns at once because RemoveLink frees the node the loop stands on. One call thus
        // removes one link, and further links to the same card stay.
        if (link->GetCardId() == cardId)
            return RemoveLink(link, true);
    }
    return false;
}

bool qmCardLinks::RemoveLinkToSheet(const wxString& sheetName)
{
    for (wxList::compatibility_iterator node = m_links.GetFirst(); node; node = node->GetNext())
    {
        qmCardLink* link = static_cast<qmCardLink*>(node->GetData());
        // The kind is not checked, so a link to a card on this sheet matches as well as one to the
        // sheet itself.
        if (link->GetSheetName() == sheetName)
            return RemoveLink(link, true);
    }
    return false;
}

qmCardLink* qmCardLinks::FindLinkByName(const wxString& name) const
{
    for (wxList::compatibility_iterator node = m_links.GetFirst(); node; node = node->GetNext())
    {
        qmCardLink* link = static_cast<qmCardLink*>(node->GetData());
        if (link->GetName() == name)
            return link;
    }
    return nullptr;
}

void qmCardLinks::Copy(const qmCardLinks& links)
{
    // Clear would otherwise delete the links about to be copied.
    if (&links == this)
        return;
    Clear();
    for (wxList::compatibility_iterator node = links.m_links.GetFirst(); node; node = node->GetNext())
        AddLink(new qmCardLink(*static_cast<qmCardLink*>(node->GetData())));
}

void qmCardLinks::Clear()
{
    for (wxList::compatibility_iterator node = m_links.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmCardLink*>(node->GetData());
    m_links.Clear();
}

bool qmCardLinks::IsEqual(const qmCardLinks& links) const
{
    // Equal counts keep GetLink from returning null below. Links are compared by position, so the
    // same links in another order are unequal.
    if (GetCount() != links.GetCount())
        return false;
    for (int i = 0; i < GetCount(); i++)
        if (!GetLink(i)->IsEqual(*links.GetLink(i)))
            return false;
    return true;
}
