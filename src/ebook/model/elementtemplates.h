// Element templates: per metadata element tag, the attributes an instance may carry, their default values
// and the values to offer, grouped in named attribute sets. An embedding application may install one
// registry (an ebElementTemplates list); every user of it works without one.
#pragma once

#include "ebook/model/owningarray.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

class EpProperties;

class ebAttributeTemplate : public wxObject
{
public:
    ebAttributeTemplate() = default;
    explicit ebAttributeTemplate(const wxString& name, const wxString& defaultValue = wxEmptyString)
        : m_name(name), m_defaultValue(defaultValue)
    {
    }
    ebAttributeTemplate(const ebAttributeTemplate& other) = default;
    ebAttributeTemplate& operator=(const ebAttributeTemplate& other) = default;

    // The attribute's qualified name as held in an instance ("opf:role").
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& value) { m_name = value; }
    // Another name under which the attribute may appear in a package document read from a file.
    const wxString& GetAlias() const { return m_alias; }
    void SetAlias(const wxString& value) { m_alias = value; }
    // Travels with copies; read nowhere.
    const wxString& GetThirdText() const { return m_thirdText; }
    void SetThirdText(const wxString& value) { m_thirdText = value; }
    const wxString& GetDefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const wxString& value) { m_defaultValue = value; }
    // Values offered for the attribute, with one label each (labels may be empty).
    const wxArrayString& GetChoiceValues() const { return m_choiceValues; }
    const wxArrayString& GetChoiceLabels() const { return m_choiceLabels; }
    void AddChoice(const wxString& value, const wxString& label = wxEmptyString)
    {
        m_choiceValues.push_back(value);
        m_choiceLabels.push_back(label);
    }
    void SetChoices(const wxArrayString& values, const wxArrayString& labels);

private:
    wxString m_name;
    wxString m_alias;
    wxString m_thirdText;
    wxString m_defaultValue;
    wxArrayString m_choiceValues;
    wxArrayString m_choiceLabels;

    wxDECLARE_DYNAMIC_CLASS(ebAttributeTemplate);
};

class ebAttributeTemplateArray : public ebOwningArray<ebAttributeTemplate>
{
};

class ebAttributeSet : public wxObject
{
public:
    ebAttributeSet() = default;
    explicit ebAttributeSet(const wxString& name) : m_name(name) {}
    ebAttributeSet(const ebAttributeSet& other) = default;
    ebAttributeSet& operator=(const ebAttributeSet& other) = default;

    // Shown in the editor's menu of sets.
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& value) { m_name = value; }
    // Travels with copies; read nowhere.
    const wxString& GetSecondText() const { return m_secondText; }
    void SetSecondText(const wxString& value) { m_secondText = value; }
    ebAttributeTemplateArray& GetAttributes() { return m_attributes; }
    const ebAttributeTemplateArray& GetAttributes() const { return m_attributes; }
    // The first attribute template of that name, or none.
    const ebAttributeTemplate* FindAttribute(const wxString& name) const;

private:
    wxString m_name;
    wxString m_secondText;
    ebAttributeTemplateArray m_attributes;

    wxDECLARE_DYNAMIC_CLASS(ebAttributeSet);
};

class ebAttributeSetArray : public ebOwningArray<ebAttributeSet>
{
};

class ebElementTemplate : public wxObject
{
public:
    ebElementTemplate() = default;
    explicit ebElementTemplate(const wxString& tag) : m_tag(tag) {}
    ebElementTemplate(const ebElementTemplate& other) = default;
    ebElementTemplate& operator=(const ebElementTemplate& other) = default;

    // Appends the name of every attribute set, in order.
    void GetAttributeSetNames(wxArrayString& names) const;
    // The position of the first set of that name, or -1.
    int FindAttributeSet(const wxString& name) const;
    // Whether some set's first template of that name offers choices.
    bool HasChoices(const wxString& attributeName) const;
    // Appends the union of the choices of each set's first template of that name, in order of first
    // appearance, with the labels of their first appearance.
    void GetChoices(const wxString& attributeName, wxArrayString& values, wxArrayString& labels) const;
    // Gives the instance every attribute of the default attribute set that it lacks, with the template's
    // default value and no choices; existing attributes stay.
    void ApplyDefaultAttributes(EpProperties& instance) const;
    // The name of the first attribute template (sets in order, templates in order) whose alias is the
    // given name; the name itself when none is.
    wxString MapAttributeAlias(const wxString& attributeName) const;

    // The element tag it describes ("dc:creator").
    const wxString& GetTag() const { return m_tag; }
    void SetTag(const wxString& value) { m_tag = value; }
    // Travels with copies; read nowhere.
    const wxString& GetSecondText() const { return m_secondText; }
    void SetSecondText(const wxString& value) { m_secondText = value; }
    // The set whose attributes every edited instance receives; may be empty.
    const wxString& GetDefaultAttributeSet() const { return m_defaultAttributeSet; }
    void SetDefaultAttributeSet(const wxString& value) { m_defaultAttributeSet = value; }
    ebAttributeSetArray& GetAttributeSets() { return m_attributeSets; }
    const ebAttributeSetArray& GetAttributeSets() const { return m_attributeSets; }

private:
    wxString m_tag;
    wxString m_secondText;
    wxString m_defaultAttributeSet;
    ebAttributeSetArray m_attributeSets;

    wxDECLARE_DYNAMIC_CLASS(ebElementTemplate);
};

class ebElementTemplateArray : public ebOwningArray<ebElementTemplate>
{
};

// The registry of element templates.
class ebElementTemplates : public wxObject
{
public:
    ebElementTemplates() = default;
    ebElementTemplates(const ebElementTemplates& other) = default;
    // Replaces the list by deep copies of the other's.
    ebElementTemplates& operator=(const ebElementTemplates& other) = default;

    // The position of the first template for the tag (case-sensitive), or -1.
    int FindTemplate(const wxString& tag) const;
    // The first template for the tag, or none.
    const ebElementTemplate* GetTemplate(const wxString& tag) const;

    // Default attributes of an instance of an element with that tag; nothing without a template.
    void ApplyDefaultAttributes(const wxString& tag, EpProperties& instance) const;
    // The name under which an attribute read as attributeName is stored for an element with that tag.
    wxString MapAttributeAlias(const wxString& tag, const wxString& attributeName) const;

    ebElementTemplateArray& GetTemplates() { return m_templates; }
    const ebElementTemplateArray& GetTemplates() const { return m_templates; }

private:
    ebElementTemplateArray m_templates;

    wxDECLARE_DYNAMIC_CLASS(ebElementTemplates);
};
