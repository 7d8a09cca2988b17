/*
 * Converts picture properties between a plain record and the text properties of a special object,
 * and defines the picture-properties kind. Sizes stay texts in the record; wxParseImageDimension
 * turns one into a number and a unit code. Editing starts in wxRichTextImageObjectTemplate::Edit:
 * the description is read into a record, the dialog edits it, and on OK the record is written over
 * a copy of the description, which is then set over the range. The name "image-properties" is used
 * in both Init and WriteToObject and has to be the same there.
 */
#include "richtext/objects/imageinfo.h"
#include "foundation/kindcast.h"

#include "foundation/text/textclean.h"
#include "richtext/objects/imagepropertiesdialog.h"
#include "richtext/objects/specialobject.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>

#include <climits>
#include <cmath>

wxIMPLEMENT_CLASS(wxRichTextImageInfo, wxObject);
wxIMPLEMENT_CLASS(wxRichTextImageObjectTemplate, wxRichTextSpecialObjectTemplate);

namespace {

// The number times the factor, truncated toward zero and kept within the int range (a document may hold
// any number). The number is single precision and the product is not rounded back to it, so 2.3 (held as
// 2.2999999523) times 100 gives 229.
int ImageInfoScaleToInt(float x, int factor)
{
    const double product = static_cast<double>(x) * factor;
    // NaN compares false with both limits below, so it has to be caught first: casting it, or a
    // number outside the int range, is undefined. For example, 3000000000 with factor 1 gives
    // INT_MAX.
    if (std::isnan(product))
        return 0;
    if (product >= 2147483647.0)
        return INT_MAX;
    if (product <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(product);
}

} // namespace

wxRichTextImageInfo::wxRichTextImageInfo(const wxRichTextSpecialObject& obj)
{
    ReadFromSpecialObject(obj);
}

wxRichTextImageInfo::wxRichTextImageInfo(wxRichTextObject* obj)
{
    const wxRichTextSpecialObject description(wxRichTextSpecialObjectTemplates::GetCurrent(), obj);
    ReadFromSpecialObject(description);
}

// Reading an empty description empties the texts and clears the flag; the float mode then gets its
// default. The temporary comes from the constructor that takes a description, which does not call
// Init, so there is no recursion.
void wxRichTextImageInfo::Init()
{
    *this = wxRichTextImageInfo(wxRichTextSpecialObject());
    m_floatMode = wxS("none");
}

// Copy construction and assignment both go through here, so a field left out would be lost on
// every copy. A new field also has to be added to operator==, ReadFromSpecialObject and
// WriteToSpecialObject.
void wxRichTextImageInfo::Copy(const wxRichTextImageInfo& other)
{
    m_leftPadding = other.m_leftPadding;
    m_rightPadding = other.m_rightPadding;
    m_topPadding = other.m_topPadding;
    m_bottomPadding = other.m_bottomPadding;
    m_alt = other.m_alt;
    m_title = other.m_title;
    m_url = other.m_url;
    m_floatMode = other.m_floatMode;
    m_width = other.m_width;
    m_height = other.m_height;
    m_maxWidth = other.m_maxWidth;
    m_maxHeight = other.m_maxHeight;
    m_name = other.m_name;
    m_cssClass = other.m_cssClass;
    m_svg = other.m_svg;
    m_id = other.m_id;
    m_preserveOriginalFormat = other.m_preserveOriginalFormat;
}

// Compares texts, not lengths: "1cm" and "10mm" are unequal.
bool wxRichTextImageInfo::operator==(const wxRichTextImageInfo& other) const
{
    return m_leftPadding == other.m_leftPadding && m_rightPadding == other.m_rightPadding &&
           m_topPadding == other.m_topPadding && m_bottomPadding == other.m_bottomPadding && m_alt == other.m_alt &&
           m_title == other.m_title && m_url == other.m_url && m_floatMode == other.m_floatMode &&
           m_width == other.m_width && m_height == other.m_height && m_maxWidth == other.m_maxWidth &&
           m_maxHeight == other.m_maxHeight && m_name == other.m_name && m_cssClass == other.m_cssClass &&
           m_svg == other.m_svg && m_id == other.m_id && m_preserveOriginalFormat == other.m_preserveOriginalFormat;
}

// Overwrites all the fields, so nothing of an earlier content remains. The float mode is stored as
// "Alignment" and the CSS class as "Class"; the names have to match those in WriteToSpecialObject,
// or a value would not survive the round trip.
void wxRichTextImageInfo::ReadFromSpecialObject(const wxRichTextSpecialObject& obj)
{
    m_leftPadding = obj.GetPropertyString(wxS("LeftPadding"));
    m_rightPadding = obj.GetPropertyString(wxS("RightPadding"));
    m_topPadding = obj.GetPropertyString(wxS("TopPadding"));
    m_bottomPadding = obj.GetPropertyString(wxS("BottomPadding"));
    m_alt = obj.GetPropertyString(wxS("Alt"));
    m_title = obj.GetPropertyString(wxS("Title"));
    m_floatMode = obj.GetPropertyString(wxS("Alignment"));
    m_url = obj.GetPropertyString(wxS("URL"));
    m_width = obj.GetPropertyString(wxS("Width"));
    m_height = obj.GetPropertyString(wxS("Height"));
    m_maxWidth = obj.GetPropertyString(wxS("MaxWidth"));
    m_maxHeight = obj.GetPropertyString(wxS("MaxHeight"));
    m_name = obj.GetPropertyString(wxS("Name"));
    m_preserveOriginalFormat = obj.GetPropertyString(wxS("PreserveOriginalFormat")) == wxS("true");
    m_svg = obj.GetPropertyString(wxS("SVG"));
    m_id = obj.GetPropertyString(wxS("Id"));
    m_cssClass = obj.GetPropertyString(wxS("Class"));
}

// Empty fields are written too, so a text cleared in the dialog replaces the old value instead of
// leaving it in place.
void wxRichTextImageInfo::WriteToSpecialObject(wxRichTextSpecialObject& obj) const
{
    wbProperties& properties = obj.GetProperties();
    properties.SetPropertyString(wxS("LeftPadding"), m_leftPadding);
    properties.SetPropertyString(wxS("RightPadding"), m_rightPadding);
    properties.SetPropertyString(wxS("TopPadding"), m_topPadding);
    properties.SetPropertyString(wxS("BottomPadding"), m_bottomPadding);
    properties.SetPropertyString(wxS("Alt"), m_alt);
    properties.SetPropertyString(wxS("Title"), m_title);
    properties.SetPropertyString(wxS("Alignment"), m_floatMode);
    properties.SetPropertyString(wxS("URL"), m_url);
    properties.SetPropertyString(wxS("Id"), m_id);
    properties.SetPropertyString(wxS("Width"), m_width);
    properties.SetPropertyString(wxS("Height"), m_height);
    properties.SetPropertyString(wxS("MaxWidth"), m_maxWidth);
    properties.SetPropertyString(wxS("MaxHeight"), m_maxHeight);
    properties.SetPropertyString(wxS("PreserveOriginalFormat"), m_preserveOriginalFormat ? wxS("true") : wxS("false"));
    properties.SetPropertyString(wxS("Name"), m_name);
    properties.SetPropertyString(wxS("SVG"), m_svg);
    properties.SetPropertyString(wxS("Class"), m_cssClass);
}

void wxRichTextImageInfo::WriteToObject(wxRichTextObject* obj) const
{
    if (!obj)
        return;
    // Built from the object first, so that properties outside the record are still there when the
    // result is written back.
    wxRichTextSpecialObject description(obj, wxS("image-properties"));
    WriteToSpecialObject(description);
    description.WriteToObject(obj);
}

// Looks for the unit anywhere in the text, in the order mm, cm, in, %; the first match decides,
// and no match means pixels. The factors give tenths of a millimetre: 1 mm is 10, 1 cm is 100 and
// 1 inch, 25.4 mm, is 254. So "2.5CM" gives 250 with code 1, "90%" gives 90 with code 2, and
// "12.7" gives 12 pixels with the fraction cut off.
int wxParseImageDimension(const wxString& text, int& value)
{
    if (text.empty())
        return wxRICHTEXT_IMAGE_DIMENSION_NONE;
    const float x = static_cast<float>(wxParseDecimalNumber(text));
    const wxString lower = text.Lower();
    if (lower.Contains(wxS("mm")))
    {
        value = ImageInfoScaleToInt(x, 10);
        return wxRICHTEXT_IMAGE_DIMENSION_TENTHS_MM;
    }
    if (lower.Contains(wxS("cm")))
    {
        value = ImageInfoScaleToInt(x, 100);
        return wxRICHTEXT_IMAGE_DIMENSION_TENTHS_MM;
    }
    if (lower.Contains(wxS("in")))
    {
        value = ImageInfoScaleToInt(x, 254);
        return wxRICHTEXT_IMAGE_DIMENSION_TENTHS_MM;
    }
    value = ImageInfoScaleToInt(x, 1);
    return text.Contains(wxS("%")) ? wxRICHTEXT_IMAGE_DIMENSION_PERCENT : wxRICHTEXT_IMAGE_DIMENSION_PIXELS;
}

// The base Init runs first so that the values set here are the ones that stay. The copy
// constructor, and so Clone, does not come through here and relies on the base class's copy.
void wxRichTextImageObjectTemplate::Init()
{
    wxRichTextSpecialObjectTemplate::Init();
    SetName(wxS("image-properties"));
    SetCaption(wxS("Image properties"));
    SetDescription(_("Enhanced properties for an image object."));
    AddDefaultProperty(wxS("LeftPadding"), wxString(), _("The padding to the left of the image."));
    AddDefaultProperty(wxS("RightPadding"), wxString(), _("The padding to the right of the image."));
    AddDefaultProperty(wxS("TopPadding"), wxString(), _("The padding to the top of the image."));
    AddDefaultProperty(wxS("BottomPadding"), wxString(), _("The padding to the bottom of the image."));
    AddDefaultProperty(wxS("Alt"), wxString(), _("Alternative text for this image."));
    AddDefaultProperty(wxS("Width"), wxString(), _("Optional width for this image, for example 90% or 400px."));
    AddDefaultProperty(wxS("Height"), wxString(), _("Optional height for this image, for example 90% or 400px."));
    AddDefaultProperty(wxS("MaxWidth"), wxString(),
                       _("Optional maximum width for this image, for example 90% or 400px."));
    AddDefaultProperty(wxS("MaxHeight"), wxString(),
                       _("Optional maximum height for this image, for example 90% or 400px."));
    AddDefaultProperty(wxS("PreserveOriginalFormat"), wxS("false"), _("Whether to preserve the original image format."));
    AddDefaultProperty(wxS("SVG"), wxString(), _("An alternate vector image."));
    AddDefaultProperty(wxS("Id"), wxString(), _("Image identifier."));
    AddDefaultProperty(wxS("Class"), wxString(), _("Image class."));
    AddDefaultProperty(wxS("Alignment"), wxS("none"), _("The alignment, controlling wrapping - left, right or none."));
    wxArrayString floatModes;
    floatModes.Add(wxS("none"));
    floatModes.Add(wxS("left"));
    floatModes.Add(wxS("right"));
    // The result of FindProperty is used without a test, so "Alignment" has to be added before
    // this line. The choices match the entries of the dialog's float mode list.
    GetDefaultProperties().FindProperty(wxS("Alignment"))->SetChoices(floatModes);
    AddDefaultProperty(wxS("URL"), wxString(), _("An optional link from this image."));
    AddDefaultProperty(wxS("Name"), wxString(), _("An optional unique name for this image."));
}

// Works on copies: the dialog gets a record read from obj and the result goes into a second
// description, so obj keeps its properties whatever the outcome. An import made in the dialog
// takes another path and changes the picture's data at once, not on OK.
bool wxRichTextImageObjectTemplate::Edit(wxRichTextCtrl* ctrl, wxRichTextSpecialObject& obj,
                                         const wxRichTextRange& range, wxRichTextObject* object)
{
    auto* image = qmDynamicCast<wxRichTextImage>(object);
    if (!image)
        return false;
    wxRichTextImagePropertiesDialog dialog(ctrl ? wxGetTopLevelParent(ctrl) : nullptr,
                                           wxRichTextImagePropertiesDialog::ID_RICHTEXTIMAGEPROPERTIESDIALOG,
                                           _("Image Properties"), wxDefaultPosition, wxSize(267, 185),
                                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The setters have to run before ShowModal, which fills the controls from the record and the
    // format label from the picture.
    dialog.SetImageInfo(wxRichTextImageInfo(obj));
    dialog.SetImage(image);
    dialog.SetRichTextCtrl(ctrl);
    // Editability is tested after the dialog closes, so with a read-only control the properties
    // can be viewed but not stored.
    if (dialog.ShowModal() != wxID_OK || (ctrl && !ctrl->IsEditable()))
        return false;
    wxRichTextSpecialObject changed(obj);
    dialog.GetImageInfo().WriteToSpecialObject(changed);
    return SetURLOverRange(ctrl, range, changed);
}
