/*
 * Keeps an ordered list of tags, looked up by exact name and owned through raw pointers in a
 * wxList. Copying replaces the contents with new tags, while merging appends only those whose
 * names are missing. Adding does not check for a repeated name, so lookups settle on the first
 * match.
 */
#include "outline/model/cardtags.h"

wxIMPLEMENT_CLASS(qmCardTag, wxObject);
wxIMPLEMENT_CLASS(qmCardTagList, wxObject);

void qmCardTag::Copy(const qmCardTag& tag)
{
    m_name = tag.m_name;
    m_iconName = tag.m_iconName;
    m_colour = tag.m_colour;
    m_searchText = tag.m_searchText;
    m_style = tag.m_style;
    m_searchOptions = tag.m_searchOptions;
}

void qmCardTagList::Clear()
{
    for (wxList::compatibility_iterator node = m_tags.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmCardTag*>(node->GetData());
    m_tags.Clear();
}

qmCardTag* qmCardTagList::FindTag(const wxString& name) const
{
    for (wxList::compatibility_iterator node = m_tags.GetFirst(); node; node = node->GetNext())
    {
        qmCardTag* tag = static_cast<qmCardTag*>(node->GetData());
        if (tag->GetName() == name)
            return tag;
    }
    return nullptr;
}

qmCardTag* qmCardTagList::GetTag(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<qmCardTag*>(m_tags.Item(index)->GetData());
}

int qmCardTagList::IndexOf(const wxString& name) const
{
    // Counted along with the nodes, so the result can be passed to GetTag, which answers -1 with
    // null.
    int i = 0;
    for (wxList::compatibility_iterator node = m_tags.GetFirst(); node; node = node->GetNext(), i++)
        if (static_cast<qmCardTag*>(node->GetData())->GetName() == name)
            return i;
    return -1;
}

void qmCardTagList::AddTag(qmCardTag* tag)
{
    m_tags.Append(tag);
}

void qmCardTagList::RemoveTag(qmCardTag* tag, bool deleteTag)
{
    // Unlinks by pointer, not by name; with deleteTag false the caller takes over the tag.
    m_tags.DeleteObject(tag);
    if (deleteTag)
        delete tag;
}

void qmCardTagList::Copy(const qmCardTagList& list)
{
    // Clear would otherwise empty the source as well.
    if (&list == this)
        return;
    Clear();
    for (wxList::compatibility_iterator node = list.m_tags.GetFirst(); node; node = node->GetNext())
        AddTag(new qmCardTag(*static_cast<qmCardTag*>(node->GetData())));
}

void qmCardTagList::Merge(const qmCardTagList& list)
{
    for (wxList::compatibility_iterator node = list.m_tags.GetFirst(); node; node = node->GetNext())
    {
        const qmCardTag* tag = static_cast<qmCardTag*>(node->GetData());
        // A tag already here keeps its own settings: merging B and C into A and B gives A, B, C
        // with the old B. Tags added by this loop count too, so a name repeated in the source is
        // added once.
        if (!FindTag(tag->GetName()))
            AddTag(new qmCardTag(*tag));
    }
}
