// Picture values: a variant of type "image" holding a picture as its encoded bytes, with a decoded copy
// made on demand.
#pragma once

#include "values/clonablevariant.h"
#include "values/typedstream.h"
#include "images/imageblock.h"

#include <wx/image.h>

class wxPictureVariantData : public wxClonableVariantData
{
public:
    wxPictureVariantData() = default;
    explicit wxPictureVariantData(const wxImageBlock& block) { m_imageBlock = block; }

    // Equal when the other is a picture with the same bytes and type.
    bool Eq(wxVariantData& data) const override;
    wxString GetType() const override { return wxS("image"); }
    // Pictures have no text form.
    bool Write(wxString& WXUNUSED(text)) const override { return false; }
    bool Read(wxString& WXUNUSED(text)) override { return false; }
    wxVariantData* Clone() const override;

    // Decodes the block into the cached image when that is not valid yet, or always when forced.
    bool LoadImage(bool force = false);
    bool EnsureImage(bool force = false) { return LoadImage(force); }
    // Keeps a copy of the image and encodes it into the block in the type, at quality 80.
    bool SetImage(const wxImage& image, wxBitmapType imageType);
    // Replaces the block; the cached image stays as it was.
    void SetImageBlock(const wxImageBlock& block) { m_imageBlock = block; }

    wxImageBlock& GetImageBlock() { return m_imageBlock; }
    const wxImageBlock& GetImageBlock() const { return m_imageBlock; }
    wxImage& GetImage() { return m_image; }
    const wxImage& GetImage() const { return m_image; }

private:
    wxImageBlock m_imageBlock;
    wxImage m_image;
};

bool wxIsPictureVariant(const wxVariant& variant);
wxPictureVariantData* wxGetPictureVariantData(const wxVariant& variant);
void wxMakeEmptyPictureVariant(wxVariant& variant, const wxString& name = wxEmptyString);
void wxMakePictureVariant(wxVariant& variant, const wxImageBlock& block, const wxString& name = wxEmptyString);
void wxMakePictureVariantFromImage(wxVariant& variant, const wxImage& image, const wxString& name,
                                   wxBitmapType imageType);

// Stores pictures in the typed stream as the image block's stream form.
class wxPictureVariantHandler : public wxVariantHandler
{
public:
    wxPictureVariantHandler() : wxVariantHandler(wxEmptyString) {}
    using wxVariantHandler::CanHandle;
    using wxVariantHandler::CreateVariant;

    bool ReadValue(const wxString& typeName, wxVariant& variant, wxInputStream& stream,
                   wxDataInputStream& dataStream) override;
    bool WriteValue(const wxVariant& variant, wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool CanHandle(const wxString& typeName) const override { return typeName == wxS("image"); }
    wxVariant CreateVariant(const wxString& typeName) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxPictureVariantHandler);
};

// Appends the handler at start-up, after the standard one; the standard module deletes it at exit.
class wxPictureVariantHandlerModule : public wxModule
{
public:
    wxPictureVariantHandlerModule();
    bool OnInit() override;
    void OnExit() override {}

private:
    wxDECLARE_DYNAMIC_CLASS(wxPictureVariantHandlerModule);
};
