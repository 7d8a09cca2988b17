/*
 * Holds the settings of the parts of a report as named, typed options and reads and writes them in
 * report templates. DefineOptions creates the options with their defaults, and the getters and
 * setters then find them by name in m_options. ReadValues offers a record to ReadSpecialValue
 * first and then looks for an option of that name, so DefineOptions must have run before reading
 * or the stored values are dropped. The names tie definition, access and storage together: they
 * stay untranslated while the help texts go through translation, and changing one cuts off values
 * stored under it.
 */
#include "outline/reports/elementstyles.h"

#include "values/recordvalues.h"
#include "outline/reports/reportservices.h"
#include "richtext/papersizes.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/cmndata.h>
#include <wx/datstrm.h>
#include <wx/intl.h>
#include <wx/paper.h>

// The second argument names the base class for wxWidgets' run-time type checks, so it has to
// follow the C++ inheritance. These classes get no creation by name.
wxIMPLEMENT_CLASS(qmElementStyle, wxObject);
wxIMPLEMENT_CLASS(qmParagraphElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmCardHeadingElementStyle, qmParagraphElementStyle);
wxIMPLEMENT_CLASS(qmAnnotationsElementStyle, qmParagraphElementStyle);
wxIMPLEMENT_CLASS(qmTagsElementStyle, qmParagraphElementStyle);
wxIMPLEMENT_CLASS(qmRozudividNameElementStyle, qmParagraphElementStyle);
wxIMPLEMENT_CLASS(qmCardOrderingElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmDisplayContentElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmHeaderFooterElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmPageMarginsElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmSectionElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmTabularFormatElementStyle, qmElementStyle);
wxIMPLEMENT_CLASS(qmFormatSpecificElementStyle, qmElementStyle);

namespace
{
// Shared by the definition of the two options and the code that looks them up, so the spelling
// cannot drift apart. ReadValues matches stored records against the same names, which is why they
// are not translated.
const wxChar* const ElementStylesByTrackOption = wxS("By rozudivid");
const wxChar* const ElementStylesChronologicalOption = wxS("Chronological");
} // namespace

// A version at most 1e-9 below the constant still counts as having typed records, while a real
// earlier version number lies much further away.
bool qmReportVersionHasTypedRecords(double version)
{
    // The stored version is the 80-bit form of 2.03; the margin keeps a rounding of it on the right side.
    return version >= qmREPORT_TYPED_RECORDS_VERSION - 1e-9;
}

// Reads one record in the form that the template's version calls for. utf8 matters only to the
// older form; the typed reader is not given it. The caller must look at the returned status before
// using record, because the end of a block and a failed read are reported there too.
wxNamedValueRead qmReadReportTemplateRecord(wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                                            bool utf8, double version)
{
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    if (qmReportVersionHasTypedRecords(version))
        ReadVariantRecord(record, stream, dataStream, &status);
    else
        wxReadVariantBinary(record, dataStream, utf8, &status);
    return status;
}

// ---------------------------------------------------------------------------------------------------------
// qmElementStyle

qmElementStyle::qmElementStyle() : m_enabled(true), m_canChangeState(true) {}

// The base starts as a fresh wxObject, so no reference data is shared with other. The flags set
// here are overwritten by Copy at once.
qmElementStyle::qmElementStyle(const qmElementStyle& other) : wxObject(), m_enabled(true), m_canChangeState(true)
{
    Copy(other);
}

qmElementStyle& qmElementStyle::operator=(const qmElementStyle& other)
{
    // Copy clears m_options before it copies them, so assigning a style to itself without this
    // check would lose its options. Copy has no such check of its own, and a direct caller must
    // not pass the same object.
    if (this != &other)
        Copy(other);
    return *this;
}

qmElementStyle::~qmElementStyle() = default;

void qmElementStyle::Copy(const qmElementStyle& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_enabled = other.m_enabled;
    m_canChangeState = other.m_canChangeState;
    m_category = other.m_category;
    // The options this style had are dropped first, so afterwards it has the other's options, with
    // their current values, and not a mixture of both.
    m_options.Clear();
    m_options.Copy(other.m_options);
}

// The variant's name becomes the option's name and its type the only type ReadValues will accept
// for it. Numbers are therefore written as 80L or 2.6, to get a long or a double on purpose. The
// property is returned so that the caller can go on setting it up, as the paper size does with its
// choices.
wbProperty* qmElementStyle::DefineOption(const wxString& help, const wxVariant& value, const wxString& editorKind,
                                         const wxString& exclusiveGroup)
{
    return m_options.AddProperty(new wbProperty(help, value, editorKind, wxEmptyString, exclusiveGroup));
}

// Takes the records that belong to fields of the style and not to its options. True means that the
// record is dealt with and ReadValues goes on to the next one. Overrides test their own names
// first and pass the rest on to this method.
bool qmElementStyle::ReadSpecialValue(const wxVariant& record)
{
    const wxString& name = record.GetName();
    // "element-style-can-change-state" is accepted but its value is not used, so m_canChangeState
    // keeps what the program gave it.
    if (name == wxS("element-style-description"))
        m_description = qmRecordAsString(record);
    else if (name == wxS("element-style-enable"))
        m_enabled = qmRecordAsBool(record);
    else if (name != wxS("element-style-can-change-state"))
        return false;
    return true;
}

bool qmElementStyle::WriteValues(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    // The enabled flag is written under the name that ReadSpecialValue looks for. The name and the
    // description are not written here.
    bool ok = WriteVariantRecord(m_enabled, wxS("element-style-enable"), stream, dataStream);
    // The write stands before "&& ok", so an earlier failure does not keep later options from
    // being written; the result still reports it.
    for (size_t i = 0; i < m_options.GetCount(); ++i)
        ok = WriteVariantRecord(m_options.GetNthValue(static_cast<int>(i)), stream, dataStream) && ok;
    return ok;
}

bool qmElementStyle::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    // The end record is written even if a value failed, because ReadValues reports success only
    // when it meets one. A subclass with more to store can add it in WriteValues, ahead of the end
    // record.
    const bool ok = WriteValues(stream, dataStream);
    return WriteVariantEndRecord(stream, dataStream) && ok;
}

bool qmElementStyle::ReadValues(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8, double version)
{
    for (;;)
    {
        wxVariant record;
        const wxNamedValueRead status = qmReadReportTemplateRecord(record, stream, dataStream, utf8, version);
        // Only the end record counts as success. With other statuses the method returns false, and
        // the values read up to that point stay set.
        if (status != wxNAMEDVALUE_RECORD)
            return status == wxNAMEDVALUE_END;
        if (ReadSpecialValue(record))
            continue;
        // A record that names no option is skipped, and so is one whose type differs from the
        // option's. A string stored under "Characters per line", for example, leaves the default
        // of 80 in place. The getters can thus rely on the type given in DefineOptions.
        wbProperty* option = m_options.FindProperty(record.GetName());
        if (option && option->GetValue().GetType() == record.GetType())
            option->GetValue() = record;
    }
}

wxString qmElementStyle::GetDisplayDescription() const
{
    const wxString translated = wxGetTranslation(m_name);
    // wxGetTranslation gives back the same text when there is no translation, so the bracketed
    // name appears only where it tells the reader something new. Without one the description
    // stands alone.
    if (translated != m_name)
        return wxS("(") + translated + wxS(") ") + m_description;
    return m_description;
}

// ---------------------------------------------------------------------------------------------------------
// Paragraph family

qmParagraphElementStyle::qmParagraphElementStyle(const wxString& headingStyle, const wxString& bodyStyle,
                                                 const wxString& subheadingStyle)
    : m_headingStyle(headingStyle), m_bodyStyle(bodyStyle), m_subheadingStyle(subheadingStyle)
{
}

// Only the defaults for a later DefineOptions are stored here. Options that exist already keep
// their values, so the names have to be set first.
void qmParagraphElementStyle::SetStyleNames(const wxString& headingStyle, const wxString& bodyStyle,
                                            const wxString& subheadingStyle)
{
    m_headingStyle = headingStyle;
    m_bodyStyle = bodyStyle;
    m_subheadingStyle = subheadingStyle;
}

void qmParagraphElementStyle::DefineOptions()
{
    // An empty style name means that this element has no such part, so no option is offered for
    // it. A style with only a body style gets one option here.
    if (!m_headingStyle.empty())
        DefineOption(_("The heading style."), wxVariant(m_headingStyle, wxS("Heading style")));
    if (!m_subheadingStyle.empty())
        DefineOption(_("The subheading style."), wxVariant(m_subheadingStyle, wxS("Subheading style")));
    if (!m_bodyStyle.empty())
        DefineOption(_("The body text style."), wxVariant(m_bodyStyle, wxS("Body style")));
}

namespace
{
// Covers both an option whose text has been cleared and one that yields no text, so callers get a
// style name as long as the fallback is not empty.
wxString ElementStylesStyleNameOr(const wbProperties& options, const wxChar* option, const wxChar* fallback)
{
    const wxString name = options.GetPropertyString(option);
    return name.empty() ? wxString(fallback) : name;
}
} // namespace

wxString qmParagraphElementStyle::GetHeadingStyle() const
{
    // The fallback is a fixed name, not m_headingStyle. Clearing the option therefore leads to "PW
    // Heading 2" even if the element was set up with another heading style.
    return ElementStylesStyleNameOr(m_options, wxS("Heading style"), wxS("PW Heading 2"));
}

wxString qmParagraphElementStyle::GetSubheadingStyle() const
{
    return ElementStylesStyleNameOr(m_options, wxS("Subheading style"), wxS("PW Heading 4"));
}

wxString qmParagraphElementStyle::GetBodyStyle() const
{
    return ElementStylesStyleNameOr(m_options, wxS("Body style"), wxS("PW Normal"));
}

void qmCardHeadingElementStyle::DefineOptions()
{
    // The base class's options come first, so the style names precede the switches in the order in
    // which WriteValues goes through them.
    qmParagraphElementStyle::DefineOptions();
    DefineOption(_("Show the column name in the heading."), wxVariant(true, wxS("Show column name")));
    DefineOption(_("Show column number in the heading."), wxVariant(true, wxS("Show column number")));
    DefineOption(_("Show the rozudivid name in the heading."), wxVariant(true, wxS("Show rozudivid")));
    DefineOption(_("Show the scene time in the heading (day/night)."), wxVariant(true, wxS("Show time")));
    DefineOption(_("Show the interior/exterior location in the scene heading."),
                 wxVariant(true, wxS("Show interior/exterior")));
    DefineOption(_("Show the location name in the scene heading."), wxVariant(true, wxS("Show location name")));
    DefineOption(_("Show the duration in the scene heading."), wxVariant(true, wxS("Show duration")));
    // The one switch of the heading that starts off; the others start on, so a new style shows the
    // full heading.
    DefineOption(_("Fill in as many missing scene heading details as possible in order to satisfy import criteria "
                   "for specific formatting packages."),
                 wxVariant(false, wxS("Auto heading")));
}

// The getters read the options afresh on each call and keep no copy, so a value changed by
// ReadValues shows at once. Each string must match its counterpart in DefineOptions to the letter;
// the compiler does not notice a difference.
bool qmCardHeadingElementStyle::GetShowColumnName() const { return m_options.GetPropertyBool(wxS("Show column name")); }
bool qmCardHeadingElementStyle::GetShowColumnNumber() const
{
    return m_options.GetPropertyBool(wxS("Show column number"));
}
bool qmCardHeadingElementStyle::GetShowTrack() const { return m_options.GetPropertyBool(wxS("Show rozudivid")); }
bool qmCardHeadingElementStyle::GetShowTime() const { return m_options.GetPropertyBool(wxS("Show time")); }
bool qmCardHeadingElementStyle::GetShowInteriorExterior() const
{
    return m_options.GetPropertyBool(wxS("Show interior/exterior"));
}
bool qmCardHeadingElementStyle::GetShowLocationName() const
{
    return m_options.GetPropertyBool(wxS("Show location name"));
}
bool qmCardHeadingElementStyle::GetShowDuration() const { return m_options.GetPropertyBool(wxS("Show duration")); }
bool qmCardHeadingElementStyle::GetAutoHeading() const { return m_options.GetPropertyBool(wxS("Auto heading")); }

void qmAnnotationsElementStyle::DefineOptions()
{
    // Called explicitly, since an override replaces the base version; without this call the
    // heading, subheading and body styles would have no options.
    qmParagraphElementStyle::DefineOptions();
    DefineOption(_("Show image annotations."), wxVariant(true, wxS("Show images")));
    DefineOption(_("Show text annotations."), wxVariant(true, wxS("Show text")));
    // This option and the background colour start off, while images and text start on, so by
    // default both sorts of annotation are shown without collating.
    DefineOption(_("Collate into one section at the end of the document."), wxVariant(false, wxS("Collate")));
    DefineOption(_("Colour the annotation text background."), wxVariant(false, wxS("Colour background")));
}

bool qmAnnotationsElementStyle::GetShowImages() const { return m_options.GetPropertyBool(wxS("Show images")); }
bool qmAnnotationsElementStyle::GetShowText() const { return m_options.GetPropertyBool(wxS("Show text")); }
bool qmAnnotationsElementStyle::GetColourBackground() const
{
    return m_options.GetPropertyBool(wxS("Colour background"));
}

void qmTagsElementStyle::DefineOptions()
{
    qmParagraphElementStyle::DefineOptions();
    DefineOption(_("Show tag names."), wxVariant(true, wxS("Show names")));
    DefineOption(_("Show tag icons."), wxVariant(true, wxS("Show icons")));
    // Catalogues translated for the earlier wording of this help keep working.
    DefineOption(qmGetReportServices().TranslateWithAlternative(
                     wxS("Colour the summary text using the first tag's colour (if any). Applies to HTML reports only."),
                     wxS("Show colour the summary text using the first tag's colour (if any). Applies to HTML reports "
                         "only.")),
                 wxVariant(false, wxS("Colour summary")));
}

// ---------------------------------------------------------------------------------------------------------
// Card order

void qmCardOrderingElementStyle::DefineOptions()
{
    // One choice is kept as two boolean options that share the group "card-ordering". The defaults
    // must have exactly one of them true, here the chronological one. Code that changes the order
    // should go through SetByTrack, which keeps them opposite.
    DefineOption(_("Check to order cards chronologically."), wxVariant(true, ElementStylesChronologicalOption),
                 wxEmptyString, wxS("card-ordering"));
    DefineOption(_("Check to order cards by rozudivid."), wxVariant(false, ElementStylesByTrackOption), wxEmptyString,
                 wxS("card-ordering"));
}

bool qmCardOrderingElementStyle::ReadSpecialValue(const wxVariant& record)
{
    // This record holds the order as a single value. True sets "By rozudivid" to true and
    // "Chronological" to false; false does the reverse. Going through SetByTrack fills both
    // options from the one value.
    if (record.GetName() == wxS("element-style-ordering"))
    {
        SetByTrack(qmRecordAsBool(record));
        return true;
    }
    return qmElementStyle::ReadSpecialValue(record);
}

bool qmCardOrderingElementStyle::IsByTrack() const
{
    // Only one option of the pair is looked at, so the answer is right only while the other holds
    // the opposite value.
    return m_options.GetPropertyBool(ElementStylesByTrackOption);
}

void qmCardOrderingElementStyle::SetByTrack(bool byTrack)
{
    // Both options are written in the same call, because setting one through m_options here is not
    // relied on to switch the other.
    m_options.SetPropertyBool(ElementStylesByTrackOption, byTrack);
    m_options.SetPropertyBool(ElementStylesChronologicalOption, !byTrack);
}

// ---------------------------------------------------------------------------------------------------------
// Card content

void qmDisplayContentElementStyle::DefineOptions()
{
    // Comments and the blank line after a cue are on by default. The numbering and the additions
    // to the script start off, so content is not extended until the user asks for it.
    DefineOption(_("Show comments within script content."), wxVariant(true, wxS("Show comments")));
    DefineOption(_("Insert a blank line after the Character Cue when formatting dialogue."),
                 wxVariant(true, wxS("Blank line after cue")));
    DefineOption(_("Number paragraphs that have the style PW Scene Heading."),
                 wxVariant(false, wxS("Number scene headings")));
    // The L makes this a long, which is the type that GetSceneNumberingStart asks for and
    // ReadValues compares with.
    DefineOption(_("The scene number to start from, for the 'Number scene headings' option."),
                 wxVariant(1L, wxS("Scene numbering start")));
    DefineOption(_("Ignore the Plotweave column when numbering scene headings. All PW Scene Heading paragraphs will "
                   "get unique, consecutive numbers even if there are several in a card. Applies to the final "
                   "(deepest) level only."),
                 wxVariant(false, wxS("Number scene headings uniquely")));
    DefineOption(_("Number paragraphs that have the style PW Cue, within a scene."),
                 wxVariant(false, wxS("Number cues")));
    DefineOption(_("Add location and time at the end of PW Scene Heading paragraphs, taking the information from "
                   "the Int/Ext and Day/Night controls."),
                 wxVariant(false, wxS("Show location/time in scene headings")));
    DefineOption(_("Add the duration to the first scene heading in the card's content."),
                 wxVariant(false, wxS("Show duration in scene headings")));
    DefineOption(_("Add the rozudivid name to the first scene heading in the card's content."),
                 wxVariant(false, wxS("Show rozudivid in scene headings")));
    DefineOption(_("Add players after PW Scene Heading paragraphs."),
                 wxVariant(false, wxS("Add players after scene headings")));
    DefineOption(_("Add parentheses (brackets) for PW Parenthetical paragraphs with no parentheses."),
                 wxVariant(false, wxS("Add parentheses")));
}

bool qmDisplayContentElementStyle::ReadSpecialValue(const wxVariant& record)
{
    // An earlier form of the block stored its display mode here; nothing reads it any more.
    if (record.GetName() == wxS("element-style-content-display"))
        return true;
    return qmElementStyle::ReadSpecialValue(record);
}

// Whether numbering is on, where it starts and whether it is unique are separate options. This
// getter and the next two do not look at each other, so the caller has to combine them; a start
// number is returned even when numbering is off.
bool qmDisplayContentElementStyle::GetNumberSceneHeadings() const
{
    return m_options.GetPropertyBool(wxS("Number scene headings"));
}
long qmDisplayContentElementStyle::GetSceneNumberingStart() const
{
    return m_options.GetPropertyLong(wxS("Scene numbering start"));
}
bool qmDisplayContentElementStyle::GetNumberSceneHeadingsUniquely() const
{
    return m_options.GetPropertyBool(wxS("Number scene headings uniquely"));
}
bool qmDisplayContentElementStyle::GetNumberCues() const { return m_options.GetPropertyBool(wxS("Number cues")); }
bool qmDisplayContentElementStyle::GetShowLocationTimeInSceneHeadings() const
{
    return m_options.GetPropertyBool(wxS("Show location/time in scene headings"));
}
bool qmDisplayContentElementStyle::GetShowDurationInSceneHeadings() const
{
    return m_options.GetPropertyBool(wxS("Show duration in scene headings"));
}
bool qmDisplayContentElementStyle::GetShowTrackInSceneHeadings() const
{
    return m_options.GetPropertyBool(wxS("Show rozudivid in scene headings"));
}
bool qmDisplayContentElementStyle::GetAddPlayersAfterSceneHeadings() const
{
    return m_options.GetPropertyBool(wxS("Add players after scene headings"));
}
bool qmDisplayContentElementStyle::GetAddParentheses() const
{
    return m_options.GetPropertyBool(wxS("Add parentheses"));
}

// ---------------------------------------------------------------------------------------------------------
// Header and footer

wxString qmHeaderFooterElementStyle::GetTextOptionName() const
{
    // The style's name decides which of the two this object is. The test is case-sensitive: "Page
    // Header" gives "Page header", while a name without "Header", an empty one included, gives
    // "Page footer". The name must be set before DefineOptions and left alone after it, or GetText
    // and SetText would look for an option that was not defined.
    return m_name.Contains(wxS("Header")) ? wxS("Page header") : wxS("Page footer");
}

void qmHeaderFooterElementStyle::DefineOptions()
{
    const wxString option = GetTextOptionName();
    // The comparison uses the option's name, which is not translated, so it works the same in each
    // language. The variables in the text must stay as they are in translations, since users copy
    // them from this help.
    const wxString help = option == wxS("Page header")
                              ? _("The page header. You can use the variables $PAGENUM$, $PAGECOUNT$, $AUTHOR$, "
                                  "$DATE$, and $PROJECT$.")
                              : _("The page footer. You can use the variables $PAGENUM$, $PAGECOUNT$, $AUTHOR$, "
                                  "$DATE$, and $PROJECT$.");
    // The empty wxString makes the option a string from the start, so that a stored text passes
    // the type check in ReadValues.
    DefineOption(help, wxVariant(wxString(), option), wxS("multiline"));
}

bool qmHeaderFooterElementStyle::ReadSpecialValue(const wxVariant& record)
{
    // The text is stored under one record name for headers and footers alike. SetText picks the
    // option that fits this object's name.
    if (record.GetName() == wxS("element-style-headerfooter-text"))
    {
        SetText(qmRecordAsString(record));
        return true;
    }
    return qmElementStyle::ReadSpecialValue(record);
}

wxString qmHeaderFooterElementStyle::GetText() const
{
    return m_options.GetPropertyString(GetTextOptionName());
}

void qmHeaderFooterElementStyle::SetText(const wxString& text)
{
    m_options.SetPropertyString(GetTextOptionName(), text);
}

// ---------------------------------------------------------------------------------------------------------
// Page margins

void qmPageMarginsElementStyle::DefineOptions()
{
    // The margins are whole millimetres, held as long values, and start at 0. A record of type
    // double under one of these names would fail the type check in ReadValues and leave the margin
    // unchanged.
    DefineOption(_("The left margin in mm."), wxVariant(0L, wxS("Left margin")));
    DefineOption(_("The right margin in mm."), wxVariant(0L, wxS("Right margin")));
    DefineOption(_("The top margin in mm."), wxVariant(0L, wxS("Top margin")));
    DefineOption(_("The bottom margin in mm."), wxVariant(0L, wxS("Bottom margin")));
}

bool qmPageMarginsElementStyle::ReadSpecialValue(const wxVariant& record)
{
    // Maps record names of their own to the options, and the loop below converts the value to a
    // long as it goes. A record "element-style-left-margin" with 20 sets "Left margin" to 20. The
    // option names must match those in DefineOptions. The table is static because it is constant
    // and need not be rebuilt for each record read.
    static const struct
    {
        const wxChar* record;
        const wxChar* option;
    } legacyMargins[] = {
        { wxS("element-style-left-margin"), wxS("Left margin") },
        { wxS("element-style-right-margin"), wxS("Right margin") },
        { wxS("element-style-top-margin"), wxS("Top margin") },
        { wxS("element-style-bottom-margin"), wxS("Bottom margin") },
    };
    for (const auto& margin : legacyMargins)
        if (record.GetName() == margin.record)
        {
            m_options.SetPropertyLong(margin.option, qmRecordAsLong(record));
            return true;
        }
    // Names outside the table may still be the description or the enabled flag, which the base
    // class handles.
    return qmElementStyle::ReadSpecialValue(record);
}

long qmPageMarginsElementStyle::GetLeftMargin() const { return m_options.GetPropertyLong(wxS("Left margin")); }
long qmPageMarginsElementStyle::GetRightMargin() const { return m_options.GetPropertyLong(wxS("Right margin")); }
long qmPageMarginsElementStyle::GetTopMargin() const { return m_options.GetPropertyLong(wxS("Top margin")); }
long qmPageMarginsElementStyle::GetBottomMargin() const { return m_options.GetPropertyLong(wxS("Bottom margin")); }
// The setters store the number as given, without a range check; limits are up to the caller.
void qmPageMarginsElementStyle::SetLeftMargin(long margin) { m_options.SetPropertyLong(wxS("Left margin"), margin); }
void qmPageMarginsElementStyle::SetRightMargin(long margin) { m_options.SetPropertyLong(wxS("Right margin"), margin); }
void qmPageMarginsElementStyle::SetTopMargin(long margin) { m_options.SetPropertyLong(wxS("Top margin"), margin); }
void qmPageMarginsElementStyle::SetBottomMargin(long margin)
{
    m_options.SetPropertyLong(wxS("Bottom margin"), margin);
}

// ---------------------------------------------------------------------------------------------------------
// Sections

void qmSectionElementStyle::DefineOptions()
{
    // The wxString makes this a string option, and its default "Section" is not passed through
    // translation.
    DefineOption(_("The section name."), wxVariant(wxString(wxS("Section")), wxS("Section name")));
    DefineOption(_("Show the section number."), wxVariant(false, wxS("Show section number")));
}

bool qmSectionElementStyle::ReadSpecialValue(const wxVariant& record)
{
    // The two records are turned into options through the setters, so that later reads and writes
    // deal only with the options. Note that the record ending in "section-style" carries the
    // section's name.
    if (record.GetName() == wxS("element-style-section-style"))
        SetSectionName(qmRecordAsString(record));
    else if (record.GetName() == wxS("element-style-section-show-number"))
        SetShowSectionNumber(qmRecordAsBool(record));
    else
        return qmElementStyle::ReadSpecialValue(record);
    return true;
}

void qmSectionElementStyle::SetSectionName(const wxString& name)
{
    m_options.SetPropertyString(wxS("Section name"), name);
}

void qmSectionElementStyle::SetShowSectionNumber(bool show)
{
    m_options.SetPropertyBool(wxS("Show section number"), show);
}

// ---------------------------------------------------------------------------------------------------------
// Tabular layout

void qmTabularFormatElementStyle::DefineOptions()
{
    DefineOption(_("Display content in a separate column from the summary in tabular reports."),
                 wxVariant(false, wxS("Display content in separate column")));
    // Four boolean options share the group "column-numbering" and stand for one choice, so just
    // one default may be true, here the number alone. A fifth way of labelling would need the same
    // group name and a default of false.
    DefineOption(_("Show the column number only."), wxVariant(true, wxS("Show column number")), wxEmptyString,
                 wxS("column-numbering"));
    DefineOption(_("Show the column label only."), wxVariant(false, wxS("Show column label")), wxEmptyString,
                 wxS("column-numbering"));
    DefineOption(_("Show no column number or label."), wxVariant(false, wxS("Show no column label")), wxEmptyString,
                 wxS("column-numbering"));
    DefineOption(_("Show the column number and label according to the structure definition for the given level. "
                   "You can edit this in the Sheet Properties."),
                 wxVariant(false, wxS("Show default column label")), wxEmptyString, wxS("column-numbering"));
}

bool qmTabularFormatElementStyle::GetDisplayContentInSeparateColumn() const
{
    // This option belongs to no group, so it can be combined with each of the column label
    // choices.
    return m_options.GetPropertyBool(wxS("Display content in separate column"));
}
void qmTabularFormatElementStyle::SetDisplayContentInSeparateColumn(bool separate)
{
    m_options.SetPropertyBool(wxS("Display content in separate column"), separate);
}
// "Show column number" is also an option of the card heading style. The two do not clash, because
// each style object looks in its own m_options.
bool qmTabularFormatElementStyle::GetShowColumnNumber() const
{
    return m_options.GetPropertyBool(wxS("Show column number"));
}
bool qmTabularFormatElementStyle::GetShowColumnLabel() const
{
    return m_options.GetPropertyBool(wxS("Show column label"));
}
// If this getter and the two before it all return false, what remains of the group is the choice
// of no number or label.
bool qmTabularFormatElementStyle::GetShowDefaultColumnLabel() const
{
    return m_options.GetPropertyBool(wxS("Show default column label"));
}

// ---------------------------------------------------------------------------------------------------------
// Format-specific settings

wxString qmGetDefaultReportPaperName()
{
    // The paper database is a global that wxWidgets creates when it starts its printing module, so
    // it can be null, and the lookup can also find nothing. The fixed name covers both cases,
    // which means that the caller always gets a non-null string to use as a default.
    if (wxThePrintPaperDatabase)
        if (wxPrintPaperType* a4 = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4))
            return a4->GetName();
    return wxS("A4 sheet, 210 x 297 mm");
}

void qmFormatSpecificElementStyle::DefineOptions()
{
    // 2.6 is a double, as GetCharacterWidth expects. With the default of 80 characters per line it
    // comes to about 208 mm of text.
    DefineOption(_("The approximate width of a character in mm. This is specific to the plain text format."),
                 wxVariant(2.6, wxS("Character width")));
    DefineOption(_("Wrap paragraphs at the maximum character position. This is specific to the plain text format."),
                 wxVariant(true, wxS("Wrap paragraphs")));
    DefineOption(_("The maximum number of characters per line. This is specific to the plain text format."),
                 wxVariant(80L, wxS("Characters per line")));
    DefineOption(_("Force paragraphs to be separated by blank lines. If this option is not checked, blank lines will "
                   "only occur if after-paragraph spacing is specified in the paragraph style. This is specific to "
                   "the plain text format."),
                 wxVariant(false, wxS("Force blank lines")));
    DefineOption(_("When exporting as text, optimizes the output for import into Final Draft. Settings such as "
                   "wrapping and character width are overridden by this. Optimizations include no wrapping and "
                   "spaces after action paragraphs."),
                 wxVariant(false, wxS("Optimize for Final Draft")));
    DefineOption(_("Turn off all formatting when exporting as text."), wxVariant(false, wxS("Omit formatting")));
    // The value stored is the paper's name, not its id, so it has to be one of the names in the
    // choice list to be found there. The property is kept in a variable because its choices are
    // added after it is created.
    wbProperty* paper = DefineOption(_("The paper size, for OpenDocument export."),
                                     wxVariant(qmGetDefaultReportPaperName(), wxS("Paper size")), wxS("choice"));
    wxArrayString names;
    wxArrayInt ids;
    // GetPaperNames fills both arrays; the ids are not needed here and are dropped.
    GetPaperNames(names, ids);
    paper->SetChoices(names);
}

double qmFormatSpecificElementStyle::GetCharacterWidth() const
{
    return m_options.GetPropertyDouble(wxS("Character width"));
}
// Returns the stored setting even when "Optimize for Final Draft" is on. The help says that this
// option overrides wrapping and character width, but the getters do not apply that, so the
// exporting code has to ask GetOptimizeForFinalDraft as well.
bool qmFormatSpecificElementStyle::GetWrapParagraphs() const
{
    return m_options.GetPropertyBool(wxS("Wrap paragraphs"));
}
long qmFormatSpecificElementStyle::GetCharactersPerLine() const
{
    return m_options.GetPropertyLong(wxS("Characters per line"));
}
bool qmFormatSpecificElementStyle::GetForceBlankLines() const
{
    return m_options.GetPropertyBool(wxS("Force blank lines"));
}
bool qmFormatSpecificElementStyle::GetOptimizeForFinalDraft() const
{
    return m_options.GetPropertyBool(wxS("Optimize for Final Draft"));
}
bool qmFormatSpecificElementStyle::GetOmitFormatting() const
{
    return m_options.GetPropertyBool(wxS("Omit formatting"));
}
wxString qmFormatSpecificElementStyle::GetPaperSize() const
{
    // A name as shown in the list of papers; a caller that needs dimensions has to look them up
    // from it.
    return m_options.GetPropertyString(wxS("Paper size"));
}
