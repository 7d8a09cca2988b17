// The switchable parts of a report template: each element style stands for one part of a generated
// report (title page, header, margins, card content, card headings, tags ...) that the user can switch
// on or off, with a set of named options (typed values with caption, help and editor kind) that the
// report generator reads by name.
//
// Contract for callers:
// - No constructor defines the options: whoever builds an element for a template sets its name first and
//   then calls DefineOptions (the header element names its text option after its name). Running
//   DefineOptions again keeps the values the options hold and their order.
// - Option names are untranslated keys, matched exactly. Getters answer false, 0, 0.0 or an empty text
//   when the element lacks the option (the three style-name getters answer their default style names);
//   setters create a missing option.
// - A copy (copy constructor, Clone, Copy) takes name, description, both flags, category and copies of
//   every option; a paragraph element's copy leaves its three default style names empty.
// - An element block in a template file is its WriteValues records followed by the typed end record.
//   ReadValues reads one block up to its end record; records for options the element lacks, or of another
//   value type, are dropped. It answers false only when the input broke off or held garbage before the
//   block's end record.
#pragma once

#include "values/binarystream.h"
#include "values/wbproperty.h"

#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxVariant;

// The first file version whose element blocks are typed records (earlier ones are binary records).
constexpr double qmREPORT_TYPED_RECORDS_VERSION = 2.03;

// True when a template file of that version stores its records in the typed form.
bool qmReportVersionHasTypedRecords(double version);
// Reads one record of a template file in the form of its version: binary records below 2.03 (utf8 clear
// decodes their strings in the legacy 8-bit encoding), typed records from 2.03 on.
wxNamedValueRead qmReadReportTemplateRecord(wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                                            bool utf8, double version);

class qmElementStyle : public wxObject
{
public:
    qmElementStyle();
    qmElementStyle(const qmElementStyle& other);
    qmElementStyle& operator=(const qmElementStyle& other);
    ~qmElementStyle() override;

    virtual qmElementStyle* Clone() const { return new qmElementStyle(*this); }
    virtual wxString GetDescription() const { return m_description; }
    // Consumes a record of an element block that is not an option value; true when consumed.
    virtual bool ReadSpecialValue(const wxVariant& record);
    // The enabled record, then one typed record per option in option order. False when a write failed.
    virtual bool WriteValues(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Adds the class's options with their defaults (none in this class).
    virtual void DefineOptions() {}

    // Fields, then the option set emptied and refilled with copies.
    void Copy(const qmElementStyle& other);
    // WriteValues followed by the typed end record.
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Reads one block: binary records below version 2.03 (utf8 clear decodes their strings in the legacy
    // 8-bit encoding), typed records from 2.03 on.
    bool ReadValues(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8, double version);

    // "(" + translated name + ") " + description when the name translates to something else.
    wxString GetDisplayDescription() const;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    void SetDescription(const wxString& description) { m_description = description; }
    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enable = true) { m_enabled = enable; }
    bool CanChangeState() const { return m_canChangeState; }
    void SetCanChangeState(bool canChange) { m_canChangeState = canChange; }
    const wxString& GetCategory() const { return m_category; }
    void SetCategory(const wxString& category) { m_category = category; }
    wbProperties& GetOptions() { return m_options; }
    const wbProperties& GetOptions() const { return m_options; }

    wxString m_name;
    wxString m_description;
    bool m_enabled;
    bool m_canChangeState;
    wbProperties m_options;
    wxString m_category;

protected:
    // Appends an option (or replaces the one of that name, keeping its value). help is already translated.
    wbProperty* DefineOption(const wxString& help, const wxVariant& value, const wxString& editorKind = wxEmptyString,
                             const wxString& exclusiveGroup = wxEmptyString);

private:
    wxDECLARE_CLASS(qmElementStyle);
};

// Elements written with paragraph styles: the heading, subheading and body style names given here become
// the "Heading style", "Subheading style" and "Body style" options (each only when not empty).
class qmParagraphElementStyle : public qmElementStyle
{
public:
    // Note the order: heading, body, subheading.
    qmParagraphElementStyle(const wxString& headingStyle = wxEmptyString, const wxString& bodyStyle = wxEmptyString,
                            const wxString& subheadingStyle = wxEmptyString);
    qmParagraphElementStyle(const qmParagraphElementStyle& other) : qmElementStyle(other) {}

    qmElementStyle* Clone() const override { return new qmParagraphElementStyle(*this); }
    void DefineOptions() override;

    // Same argument order as the constructor.
    void SetStyleNames(const wxString& headingStyle, const wxString& bodyStyle, const wxString& subheadingStyle);

    // "PW Heading 2", "PW Heading 4" and "PW Normal" when the option is missing or empty.
    wxString GetHeadingStyle() const;
    wxString GetSubheadingStyle() const;
    wxString GetBodyStyle() const;

    wxString m_headingStyle;
    wxString m_bodyStyle;
    wxString m_subheadingStyle;

private:
    wxDECLARE_CLASS(qmParagraphElementStyle);
};

// Card and scene headings.
class qmCardHeadingElementStyle : public qmParagraphElementStyle
{
public:
    qmCardHeadingElementStyle() = default;
    qmCardHeadingElementStyle(const qmCardHeadingElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmCardHeadingElementStyle(*this); }
    void DefineOptions() override;

    bool GetShowColumnName() const;
    bool GetShowColumnNumber() const;
    bool GetShowTrack() const;
    bool GetShowTime() const;
    bool GetShowInteriorExterior() const;
    bool GetShowLocationName() const;
    bool GetShowDuration() const;
    bool GetAutoHeading() const;

private:
    wxDECLARE_CLASS(qmCardHeadingElementStyle);
};

// Card annotations and project notes.
class qmAnnotationsElementStyle : public qmParagraphElementStyle
{
public:
    qmAnnotationsElementStyle() = default;
    qmAnnotationsElementStyle(const qmAnnotationsElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmAnnotationsElementStyle(*this); }
    void DefineOptions() override;

    bool GetShowImages() const;
    bool GetShowText() const;
    bool GetColourBackground() const;

private:
    wxDECLARE_CLASS(qmAnnotationsElementStyle);
};

// Card tags.
class qmTagsElementStyle : public qmParagraphElementStyle
{
public:
    qmTagsElementStyle() = default;
    qmTagsElementStyle(const qmTagsElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmTagsElementStyle(*this); }
    void DefineOptions() override;

private:
    wxDECLARE_CLASS(qmTagsElementStyle);
};

// The track ("rozudivid") name before each card: style-name options only.
class qmRozudividNameElementStyle : public qmParagraphElementStyle
{
public:
    qmRozudividNameElementStyle() = default;
    qmRozudividNameElementStyle(const qmRozudividNameElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmRozudividNameElementStyle(*this); }

private:
    wxDECLARE_CLASS(qmRozudividNameElementStyle);
};

// Card order: chronological or by track ("card-ordering" group).
class qmCardOrderingElementStyle : public qmElementStyle
{
public:
    qmCardOrderingElementStyle() = default;
    qmCardOrderingElementStyle(const qmCardOrderingElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmCardOrderingElementStyle(*this); }
    bool ReadSpecialValue(const wxVariant& record) override;
    void DefineOptions() override;

    bool IsByTrack() const;
    // "By rozudivid" takes the flag, "Chronological" its negation.
    void SetByTrack(bool byTrack);

private:
    wxDECLARE_CLASS(qmCardOrderingElementStyle);
};

// Card content, with its screenplay numbering and heading options.
class qmDisplayContentElementStyle : public qmElementStyle
{
public:
    qmDisplayContentElementStyle() = default;
    qmDisplayContentElementStyle(const qmDisplayContentElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmDisplayContentElementStyle(*this); }
    bool ReadSpecialValue(const wxVariant& record) override;
    void DefineOptions() override;

    bool GetNumberSceneHeadings() const;
    long GetSceneNumberingStart() const;
    bool GetNumberSceneHeadingsUniquely() const;
    bool GetNumberCues() const;
    bool GetShowLocationTimeInSceneHeadings() const;
    bool GetShowDurationInSceneHeadings() const;
    bool GetShowTrackInSceneHeadings() const;
    bool GetAddPlayersAfterSceneHeadings() const;
    bool GetAddParentheses() const;

private:
    wxDECLARE_CLASS(qmDisplayContentElementStyle);
};

// The page header or footer: the text option is "Page header" when the element's name contains "Header"
// (case-sensitive), else "Page footer". The text keeps its variables ($PAGENUM$ ...) as typed.
class qmHeaderFooterElementStyle : public qmElementStyle
{
public:
    qmHeaderFooterElementStyle() = default;
    qmHeaderFooterElementStyle(const qmHeaderFooterElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmHeaderFooterElementStyle(*this); }
    bool ReadSpecialValue(const wxVariant& record) override;
    void DefineOptions() override;

    wxString GetText() const;
    void SetText(const wxString& text);
    wxString GetTextOptionName() const;

private:
    wxDECLARE_CLASS(qmHeaderFooterElementStyle);
};

// Page margins in millimetres.
class qmPageMarginsElementStyle : public qmElementStyle
{
public:
    qmPageMarginsElementStyle() = default;
    qmPageMarginsElementStyle(const qmPageMarginsElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmPageMarginsElementStyle(*this); }
    bool ReadSpecialValue(const wxVariant& record) override;
    void DefineOptions() override;

    long GetLeftMargin() const;
    long GetRightMargin() const;
    long GetTopMargin() const;
    long GetBottomMargin() const;
    void SetLeftMargin(long margin);
    void SetRightMargin(long margin);
    void SetTopMargin(long margin);
    void SetBottomMargin(long margin);

private:
    wxDECLARE_CLASS(qmPageMarginsElementStyle);
};

// Section headings.
class qmSectionElementStyle : public qmElementStyle
{
public:
    qmSectionElementStyle() = default;
    qmSectionElementStyle(const qmSectionElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmSectionElementStyle(*this); }
    bool ReadSpecialValue(const wxVariant& record) override;
    void DefineOptions() override;

    void SetSectionName(const wxString& name);
    void SetShowSectionNumber(bool show);

private:
    wxDECLARE_CLASS(qmSectionElementStyle);
};

// The tabular layout; its last four options form the "column-numbering" choice.
class qmTabularFormatElementStyle : public qmElementStyle
{
public:
    qmTabularFormatElementStyle() = default;
    qmTabularFormatElementStyle(const qmTabularFormatElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmTabularFormatElementStyle(*this); }
    void DefineOptions() override;

    bool GetDisplayContentInSeparateColumn() const;
    void SetDisplayContentInSeparateColumn(bool separate);
    bool GetShowColumnNumber() const;
    bool GetShowColumnLabel() const;
    bool GetShowDefaultColumnLabel() const;

private:
    wxDECLARE_CLASS(qmTabularFormatElementStyle);
};

// Format-specific settings: plain-text layout and the OpenDocument paper size.
class qmFormatSpecificElementStyle : public qmElementStyle
{
public:
    qmFormatSpecificElementStyle() = default;
    qmFormatSpecificElementStyle(const qmFormatSpecificElementStyle& other) = default;

    qmElementStyle* Clone() const override { return new qmFormatSpecificElementStyle(*this); }
    void DefineOptions() override;

    double GetCharacterWidth() const;
    bool GetWrapParagraphs() const;
    long GetCharactersPerLine() const;
    bool GetForceBlankLines() const;
    bool GetOptimizeForFinalDraft() const;
    bool GetOmitFormatting() const;
    wxString GetPaperSize() const;

private:
    wxDECLARE_CLASS(qmFormatSpecificElementStyle);
};

// The wxWidgets paper database's (untranslated) name of the A4 sheet: the default "Paper size".
wxString qmGetDefaultReportPaperName();
