/*
 * Makes pictures storable as variant values and registers the handler that reads and writes them
 * in a typed stream. The encoded bytes in the image block are the real value: they are what is
 * compared, cloned and saved, while the decoded image is a cache filled by LoadImage or SetImage.
 * The wxMake functions put fresh data into a variant, and ReadValue does the same from a stream.
 * The module adds the handler at start-up, and picture values can be streamed through the handler
 * list only after that.
 */
#include "values/picturevariant.h"

#include "foundation/files/datastreams.h"

#include <wx/module.h>

int wxPictureVariantLinkAnchor = 0;

wxIMPLEMENT_DYNAMIC_CLASS(wxPictureVariantHandler, wxVariantHandler);

// The decoded image takes no part, so two pictures with the same bytes are equal even when only
// one of them has been decoded. Data of another class fails the cast and is unequal.
bool wxPictureVariantData::Eq(wxVariantData& data) const
{
    const wxPictureVariantData* other = dynamic_cast<const wxPictureVariantData*>(&data);
    // The bytes themselves are compared, so an edited picture never looks unchanged to saving or undo.
    return other && other->m_imageBlock.GetImageType() == m_imageBlock.GetImageType() &&
           other->m_imageBlock == m_imageBlock;
}

// A wxImage shares its pixels by reference count, so passing the decoded picture on costs little
// and spares the clone a second decoding.
wxVariantData* wxPictureVariantData::Clone() const
{
    wxPictureVariantData* copy = new wxPictureVariantData(m_imageBlock);
    copy->m_image = m_image;
    return copy;
}

bool wxPictureVariantData::LoadImage(bool force)
{
    // After SetImageBlock an earlier decoded picture is still valid and would be kept, so a caller
    // that replaced the block passes force to see the new bytes.
    if (m_image.IsOk() && !force)
        return true;
    return m_imageBlock.Load(m_image);
}

bool wxPictureVariantData::SetImage(const wxImage& image, wxBitmapType imageType)
{
    m_image = image;
    return m_imageBlock.MakeImageBlockFromConstImage(image, imageType, 80);
}

bool wxIsPictureVariant(const wxVariant& variant)
{
    return variant.GetType() == wxS("image");
}

wxPictureVariantData* wxGetPictureVariantData(const wxVariant& variant)
{
    if (!variant.GetData() || variant.GetType() != wxS("image"))
        return nullptr;
    return dynamic_cast<wxPictureVariantData*>(variant.GetData());
}

void wxMakeEmptyPictureVariant(wxVariant& variant, const wxString& name)
{
    // The variant takes over the reference the new data starts with, so nothing is deleted here.
    variant.SetData(new wxPictureVariantData);
    variant.SetName(name);
}

void wxMakePictureVariant(wxVariant& variant, const wxImageBlock& block, const wxString& name)
{
    variant.SetData(new wxPictureVariantData(block));
    variant.SetName(name);
}

void wxMakePictureVariantFromImage(wxVariant& variant, const wxImage& image, const wxString& name,
                                   wxBitmapType imageType)
{
    wxPictureVariantData* data = new wxPictureVariantData;
    data->SetImage(image, imageType);
    variant.SetData(data);
    variant.SetName(name);
}

wxVariant wxPictureVariantHandler::CreateVariant(const wxString& WXUNUSED(typeName)) const
{
    wxVariant variant;
    wxMakeEmptyPictureVariant(variant);
    return variant;
}

bool wxPictureVariantHandler::WriteValue(const wxVariant& variant, wxOutputStream& stream,
                                         wxDataOutputStream& dataStream)
{
    if (variant.GetType() != wxS("image"))
        return false;
    if (const wxPictureVariantData* data = wxGetPictureVariantData(variant))
        data->GetImageBlock().WriteToDataStream(stream, dataStream);  // false only says the block is empty
    return true;
}

bool wxPictureVariantHandler::ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                                        wxDataInputStream& dataStream)
{
    if (typeName != wxS("image"))
        return false;
    // The bytes are always read, into a picture of the variant's own, whatever it held before: skipping
    // them would misread everything after this record.
    wxPictureVariantData* data = new wxPictureVariantData;
    data->GetImageBlock().ReadFromDataStream(stream, dataStream);
    const wxString name = variant.GetName();
    variant.SetData(data);
    variant.SetName(name);
    // The variant already holds the new data at this point, even when the result is false, so the
    // caller has to check the result before using the value.
    return !wxIsDataStreamDamaged(dataStream);
}

// Appends the picture handler at start-up, after the standard one.
wxPictureVariantHandlerModule::wxPictureVariantHandlerModule()
{
    AddDependency(wxCLASSINFO(wxVariantHandlersModule));
}

bool wxPictureVariantHandlerModule::OnInit()
{
    wxAddVariantHandler(new wxPictureVariantHandler);
    return true;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxPictureVariantHandlerModule, wxModule);
