/*
 * Answers questions about element templates by linear, case-sensitive searches through nested
 * arrays: registry, element template, attribute set, attribute template. Where names repeat, the
 * first match wins, so the order of the arrays decides. The registry's methods look up the
 * template by tag and pass the work on to it; without one, the instance and the attribute name
 * stay as they were. SetChoices() is the one method here that changes a template.
 */
#include "ebook/model/elementtemplates.h"

#include "ebook/model/properties.h"

wxIMPLEMENT_DYNAMIC_CLASS(ebAttributeTemplate, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ebAttributeSet, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ebElementTemplate, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ebElementTemplates, wxObject);

void ebAttributeTemplate::SetChoices(const wxArrayString& values, const wxArrayString& labels)
{
    m_choiceValues = values;
    // The labels stay parallel to the values whatever the caller passed.
    m_choiceLabels = labels;
    // Three values with one label get two empty labels added; one value with three labels loses
    // the last two.
    m_choiceLabels.resize(values.size());
}

const ebAttributeTemplate* ebAttributeSet::FindAttribute(const wxString& name) const
{
    for (size_t i = 0; i < m_attributes.GetCount(); ++i)
        if (m_attributes[i].GetName() == name)
            return &m_attributes[i];
    return nullptr;
}

void ebElementTemplate::GetAttributeSetNames(wxArrayString& names) const
{
    for (size_t i = 0; i < m_attributeSets.GetCount(); ++i)
        names.push_back(m_attributeSets[i].GetName());
}

int ebElementTemplate::FindAttributeSet(const wxString& name) const
{
    for (size_t i = 0; i < m_attributeSets.GetCount(); ++i)
        if (m_attributeSets[i].GetName() == name)
            return static_cast<int>(i);
    return -1;
}

bool ebElementTemplate::HasChoices(const wxString& attributeName) const
{
    for (size_t i = 0; i < m_attributeSets.GetCount(); ++i)
    {
        const ebAttributeTemplate* attribute = m_attributeSets[i].FindAttribute(attributeName);
        if (attribute && !attribute->GetChoiceValues().empty())
            return true;
    }
    return false;
}

void ebElementTemplate::GetChoices(const wxString& attributeName, wxArrayString& values, wxArrayString& labels) const
{
    for (size_t i = 0; i < m_attributeSets.GetCount(); ++i)
    {
        const ebAttributeTemplate* attribute = m_attributeSets[i].FindAttribute(attributeName);
        if (!attribute)
            continue;
        const wxArrayString& choiceValues = attribute->GetChoiceValues();
        const wxArrayString& choiceLabels = attribute->GetChoiceLabels();
        for (size_t c = 0; c < choiceValues.size(); ++c)
        {
            // The check also covers values the caller passed in, so a value keeps the label of its
            // first appearance. Sets offering aut, edt and then edt, ill give aut, edt, ill; aut
            // and Aut count as different. Values and labels are added in pairs, so arrays that
            // arrive parallel stay parallel.
            if (values.Index(choiceValues[c], true) != wxNOT_FOUND)
                continue;
            values.push_back(choiceValues[c]);
            labels.push_back(c < choiceLabels.size() ? choiceLabels[c] : wxString());
        }
    }
}

void ebElementTemplate::ApplyDefaultAttributes(EpProperties& instance) const
{
    if (m_defaultAttributeSet.empty())
        return;
    const int index = FindAttributeSet(m_defaultAttributeSet);
    if (index < 0)
        return;
    // Presence is tested before each default is set, so applying the defaults again to the same
    // instance changes nothing further.
    const ebAttributeTemplateArray& attributes = m_attributeSets[static_cast<size_t>(index)].GetAttributes();
    for (size_t i = 0; i < attributes.GetCount(); ++i)
        if (!instance.FindProperty(attributes[i].GetName()))
            instance.SetProperty(attributes[i].GetName(), attributes[i].GetDefaultValue());
}

wxString ebElementTemplate::MapAttributeAlias(const wxString& attributeName) const
{
    for (size_t i = 0; i < m_attributeSets.GetCount(); ++i)
    {
        const ebAttributeTemplateArray& attributes = m_attributeSets[i].GetAttributes();
        // Aliases are compared here, not names: a name that is already the stored one falls
        // through to the final return unless some template uses it as an alias.
        for (size_t a = 0; a < attributes.GetCount(); ++a)
            if (attributes[a].GetAlias() == attributeName)
                return attributes[a].GetName();
    }
    return attributeName;
}

int ebElementTemplates::FindTemplate(const wxString& tag) const
{
    for (size_t i = 0; i < m_templates.GetCount(); ++i)
        if (m_templates[i].GetTag() == tag)
            return static_cast<int>(i);
    return -1;
}

const ebElementTemplate* ebElementTemplates::GetTemplate(const wxString& tag) const
{
    const int index = FindTemplate(tag);
    // The pointer refers to the registry's own entry, so a caller must not delete it or keep it
    // across changes to the list.
    return index < 0 ? nullptr : &m_templates[static_cast<size_t>(index)];
}

void ebElementTemplates::ApplyDefaultAttributes(const wxString& tag, EpProperties& instance) const
{
    if (const ebElementTemplate* elementTemplate = GetTemplate(tag))
        elementTemplate->ApplyDefaultAttributes(instance);
}

wxString ebElementTemplates::MapAttributeAlias(const wxString& tag, const wxString& attributeName) const
{
    const ebElementTemplate* elementTemplate = GetTemplate(tag);
    return elementTemplate ? elementTemplate->MapAttributeAlias(attributeName) : attributeName;
}
