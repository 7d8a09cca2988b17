// Pictures stored in the package's "Pictures" folder and framed within the page, embedded objects, and the
// small picture helpers of the HTML exports.
#include "richtext/odt/odtwriter.h"

#include "foundation/files/streamcopy.h"
#include "foundation/encodings/accents.h"
#include "foundation/files/safesave.h"
#include "images/imageblock.h"
#include "richtext/bullettext.h"
#include "richtext/objects/imageinfo.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"
#include "richtext/odt/odtparts.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/txtstrm.h>

#include <algorithm>

namespace {
// The background a transparent picture is flattened onto.
wxColour OdtPicturesBackground(const wxString& setting, wxRichTextObject* obj)
{
    // The setting picks black, the effective background of the object, or a colour written with a
    // leading "#"; white is the answer for the rest.
    if (setting == wxS("black"))
        return *wxBLACK;
    // Without an object "parent" falls through to white, as it does not begin with "#".
    if (setting == wxS("parent") && obj)
        return GetEffectiveBackgroundColour(obj);
    if (setting.StartsWith(wxS("#")))
    {
        const wxColour colour(setting);
        // A "#" text that does not parse gives an invalid colour, which must not reach
        // OdtPicturesFlatten, so white replaces it.
        if (colour.IsOk())
            return colour;
    }
    return *wxWHITE;
}

// Puts the picture over a solid background: masked pixels take the background, alpha blends with it.
void OdtPicturesFlatten(wxImage& image, const wxColour& background)
{
    // The pixels are changed in place through GetData, so the caller passes an image whose pixels
    // it owns; StorePictureFile hands over a deep copy.
    const int count = image.GetWidth() * image.GetHeight();
    unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const bool masked = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    const unsigned char back[3] = {background.Red(), background.Green(), background.Blue()};
    for (int i = 0; i < count; ++i, rgb += 3)
    {
        // The mask is tested before alpha, so a pixel of the mask colour becomes pure background
        // whatever its alpha says.
        if (masked && rgb[0] == mr && rgb[1] == mg && rgb[2] == mb)
        {
            rgb[0] = back[0], rgb[1] = back[1], rgb[2] = back[2];
            continue;
        }
        if (!alpha)
            continue;
        // Alpha holds one byte per pixel while rgb moves on by three, hence the separate index.
        const unsigned a = alpha[i];
        // Adding 127 before the division rounds to the nearest value. A channel of 200 with alpha
        // 128 over 255 gives (25600 + 32385 + 127) / 255 = 227; alpha 0 yields the background
        // exactly and alpha 255 the picture.
        for (int c = 0; c < 3; ++c)
            rgb[c] = static_cast<unsigned char>((rgb[c] * a + back[c] * (255 - a) + 127) / 255);
    }
    image.ClearAlpha();
    // The mask colour has to go as well: a blended pixel or the background itself may equal it and
    // would otherwise count as transparent again.
    image.SetMask(false);
}

// Asks about the type the file will have, not the type the picture came in, so StorePictureFile
// calls it after choosing the target format.
bool OdtPicturesNeedsFlattening(bool flatten, int type, const wxImage& image)
{
    return flatten && type != wxBITMAP_TYPE_JPEG && image.IsOk() && (image.HasAlpha() || image.HasMask());
}

// One "name=value" size of the picture properties in centimetres (or as a percentage).
void OdtPicturesApplyDimension(wxRichTextODTHandler& handler, const wxString& text, int newSize, int otherNewSize,
                               double& size, double& otherSize, int& relative)
{
    // Called with width and height swapped when the height is the given side: "size" is the side
    // the text describes and "otherSize" the one derived from it. Text without a usable unit
    // leaves the sizes as they were.
    int value = 0;
    const int unit = wxParseImageDimension(text, value);
    if (unit == wxRICHTEXT_IMAGE_DIMENSION_PERCENT)
    {
        // A percentage needs the page size, which is not known here; WritePictureFrame turns it
        // into centimetres later.
        relative = value;
        return;
    }
    // A hundred tenths of a millimetre make one centimetre, so 250 becomes 2.5.
    if (unit == wxRICHTEXT_IMAGE_DIMENSION_TENTHS_MM)
        size = value / 100.0;
    else if (unit == wxRICHTEXT_IMAGE_DIMENSION_PIXELS)
        size = handler.PixelsToCm(value);
    else
        return;
    // The other side follows the pixel ratio: 5 cm across a 400 by 200 picture gives 5 * 200 / 400
    // = 2.5 cm of height. With no known pixel size it keeps its value.
    if (newSize > 0)
        otherSize = size * otherNewSize / newSize;
}

wxString OdtPicturesImageElement(const wxString& href)
{
    // The href is inserted as it stands, so the caller has to escape it first.
    return wxS("<draw:image xlink:href=\"") + href +
           wxS("\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>");
}
} // namespace

// An empty name stays empty, which StorePictureFile and WritePictureFrame read as "no source
// name".
wxString wxODTPictureSourceName(const wxString& name)
{
    return name.empty() ? wxString() : wxMakeSafeFileName(name, true, true, false);
}

// Shrinks a size to fit the limits and keeps its ratio; it does not enlarge. A limit of zero or
// less means no limit on that side. False means that width and height were left untouched, which
// includes pictures with a side of 5 pixels or less.
bool wxFitImageSize(int maxWidth, int maxHeight, int& width, int& height)
{
    if ((maxWidth <= 0 && maxHeight <= 0) || width <= 5 || height <= 5)
        return false;
    int newWidth = width, newHeight = height;
    if (maxWidth > 0 && newWidth > maxWidth)
    {
        newHeight = static_cast<int>(double(height) * maxWidth / width + 0.5);
        newWidth = maxWidth;
    }
    // The second limit is checked against the result of the first but computed from the original
    // size, so rounding does not add up. For 1000 by 500 within 400 by 100, the width limit gives
    // 400 by 200 and the height limit then gives 200 by 100.
    if (maxHeight > 0 && newHeight > maxHeight)
    {
        newWidth = static_cast<int>(double(width) * maxHeight / height + 0.5);
        newHeight = maxHeight;
    }
    // Very long, thin pictures can round to zero: 2000 by 6 within a width of 100 gives a height
    // of int(0.8) = 0, and such a size is refused.
    if (newWidth <= 0 || newHeight <= 0 || (newWidth == width && newHeight == height))
        return false;
    width = newWidth;
    height = newHeight;
    return true;
}

wxString GetImageMimeType(int bitmapType)
{
    switch (bitmapType)
    {
    case wxBITMAP_TYPE_BMP: return wxS("image/bmp");
    case wxBITMAP_TYPE_TIFF: return wxS("image/tiff");
    case wxBITMAP_TYPE_GIF: return wxS("image/gif");
    case wxBITMAP_TYPE_PNG: return wxS("image/png");
    case wxBITMAP_TYPE_JPEG: return wxS("image/jpeg");
    default: return wxS("image/unknown");
    }
}

// Returns a zero-terminated array made with new[], which the caller must release with delete[]. A
// count of zero gives an empty string, not a null pointer.
wxChar* EncodeBytesAsBase64(const unsigned char* bytes, size_t count)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Each started group of three bytes takes four characters, plus one for the terminator: 2
    // bytes need (2 + 2) / 3 * 4 + 1 = 5.
    wxChar* out = new wxChar[(count + 2) / 3 * 4 + 1];
    size_t o = 0;
    for (size_t i = 0; i < count; i += 3)
    {
        const unsigned b0 = bytes[i];
        // Bytes past the end count as zero bits; the padding below marks them. The two bytes 77
        // and 97 give the indexes 19, 22 and 4 and one "=", which is "TWE=".
        const unsigned b1 = i + 1 < count ? bytes[i + 1] : 0;
        const unsigned b2 = i + 2 < count ? bytes[i + 2] : 0;
        out[o++] = alphabet[b0 >> 2];
        out[o++] = alphabet[((b0 & 0x3) << 4) | (b1 >> 4)];
        out[o++] = i + 1 < count ? alphabet[((b1 & 0xF) << 2) | (b2 >> 6)] : '=';
        out[o++] = i + 2 < count ? alphabet[b2 & 0x3F] : '=';
    }
    out[o] = 0;
    return out;
}

// Gathers the properties and a working copy of the bytes, then leaves storing and markup to
// WritePictureFrame. It returns false before anything is written or the picture counter moves.
bool wxRichTextODTHandler::WritePicture(wxTextOutputStream& stream, wxRichTextImage* image, wxRichTextStyleSheet* sheet)
{
    if (m_picturesFolder.empty())
        return false;
    if (!UpdateProgress(wxString::Format(_("Processing image Image%d"), GetPictureCounter())))
        return false;
    wxRichTextImageInfo properties;
    // Pictures with another URL keep default properties, so their frame gets no link, title or
    // explicit size from here.
    if (IsSpecialObjectURL(image->GetAttributes().GetURL()))
        properties = wxRichTextImageInfo(static_cast<wxRichTextObject*>(image));
    // StorePictureFile may fill or rebuild the block, so it works on a local one; the empty
    // picture tells it to decode the bytes itself.
    wxRichTextImageBlock block(image->GetImageBlock());
    wxImage picture;
    return WritePictureFrame(stream, properties, image->GetAttributes(), block, picture, sheet, image);
}

// Chooses the target format, scales, flattens and writes one picture file. On success filePath
// names the file and newWidth and newHeight give its size in pixels, or -1 where the bytes could
// not be decoded. On failure filePath is empty.
bool wxRichTextODTHandler::StorePictureFile(const wxRichTextImageInfo& properties, wxRichTextImageBlock& block,
                                            wxImage& image, wxRichTextObject* obj, const wxString& sourceName,
                                            wxString& filePath, int& newWidth, int& newHeight)
{
    if (!image.IsOk() && block.IsOk())
    {
        // Bytes that are no picture are still stored as they are (below).
        wxLogNull quiet;
        block.Load(image);
    }
    // The reverse case: only a decoded image was given. Encoding it into the block gives the
    // fallback further down some bytes to write.
    if (image.IsOk() && !block.IsOk())
    {
        int type = block.GetImageType();
        if (type == wxBITMAP_TYPE_ANY || type == -1 || type == 0)
            type = wxBITMAP_TYPE_PNG;
        block.MakeImageBlock(image, static_cast<wxBitmapType>(type), 80);
    }
    // Kept apart from the target type, because the fallback writes the original bytes and needs
    // their own extension.
    const int originalType = block.GetImageType();
    int type = originalType;
    const bool preserve = properties.m_preserveOriginalFormat;
    // JPEG sources are encoded again only when m_convertJpegPictures asks for it; a picture marked
    // to keep its format is left out altogether.
    bool toJpeg = (GetFlags() & wxRICHTEXT_HANDLER_ODT_JPEG_PICTURES) && !preserve &&
                  (m_convertJpegPictures || type != wxBITMAP_TYPE_JPEG);
    bool gifToPng = false;
    // This rule comes second so that it overrides the JPEG conversion for GIF pictures.
    if (type == wxBITMAP_TYPE_GIF && m_convertGifToPng && !preserve)
    {
        toJpeg = false;
        gifToPng = true;
    }
    const bool converted = toJpeg || gifToPng;

    const int unscaledWidth = image.IsOk() ? image.GetWidth() : -1;
    const int unscaledHeight = image.IsOk() ? image.GetHeight() : -1;
    wxImage scaled;
    // A GIF that is not converted is written from its own bytes below, so scaling it here would
    // make the reported size disagree with the file.
    if ((m_maxPictureWidth > 0 || m_maxPictureHeight > 0) && image.IsOk() && (converted || type != wxBITMAP_TYPE_GIF))
    {
        int width = unscaledWidth, height = unscaledHeight;
        bool resize = false;
        // In percent mode m_maxPictureWidth is the percentage for both sides: 50 turns 800 by 600
        // into 400.5 and 300.5 before bounding, where the 0.5 is for rounding.
        if (m_scalePicturesByPercent && m_maxPictureWidth > 0)
        {
            // The percentage is a stored setting: the scaled picture stays within the limits of a decoded one.
            const double widthBy = unscaledWidth * (m_maxPictureWidth / 100.0) + 0.5;
            const double heightBy = unscaledHeight * (m_maxPictureWidth / 100.0) + 0.5;
            // A side that would vanish cancels the scaling: 10 percent of 4 pixels gives 0.9,
            // which is below 1.
            resize = widthBy >= 1 && heightBy >= 1;
            const wxSize bounded = qmBoundPictureSize(widthBy, heightBy);
            width = bounded.x;
            height = bounded.y;
        }
        else
            resize = wxFitImageSize(m_maxPictureWidth, m_maxPictureHeight, width, height);
        if (resize)
        {
            // Small pictures shrink more cleanly when first doubled.
            if (width < unscaledWidth && (m_twoStepScaleLimit <= 0 || unscaledWidth <= m_twoStepScaleLimit))
                scaled = image.Scale(unscaledWidth * 2, unscaledHeight * 2, wxIMAGE_QUALITY_NORMAL)
                             .Scale(width, height, wxIMAGE_QUALITY_HIGH);
            else
                scaled = image.Scale(width, height, wxIMAGE_QUALITY_HIGH);
            newWidth = width;
            newHeight = height;
        }
    }
    // The target type is set only now, since the scaling test above still needs the source type,
    // while flattening and the file extension need the new one.
    if (toJpeg)
        type = wxBITMAP_TYPE_JPEG;
    else if (gifToPng)
        type = wxBITMAP_TYPE_PNG;
    wxImage& picture = scaled.IsOk() ? scaled : image;
    const bool flatten = OdtPicturesNeedsFlattening(m_flattenTransparency, type, picture);

    // With m_reuseNamedPictures the file is named after the source without its extension, so the
    // same source and type lead to the same path. Otherwise the picture counter makes the name,
    // which is why WritePictureFrame raises it only at the end.
    auto pathFor = [&](int pictureType) {
        const wxString extension = wxImageBlock::GetExtensionForType(pictureType);
        if (m_reuseNamedPictures && !sourceName.empty())
            return wxString::Format(wxS("%s/%s.%s"), m_picturesFolder, wxFileName(sourceName).GetName(), extension);
        return wxString::Format(wxS("%s/Image%d.%s"), m_picturesFolder, GetPictureCounter(), extension);
    };

    bool written = false;
    // When nothing about the picture changes, its own bytes are written, which avoids a lossy
    // second encoding.
    if ((type == wxBITMAP_TYPE_GIF && !converted) || (!scaled.IsOk() && !converted && !flatten))
    {
        filePath = pathFor(type);
        written = block.IsOk() && block.Write(filePath);
    }
    else if (picture.IsOk())
    {
        filePath = pathFor(type);
        // wxImage shares its pixels when assigned; Copy keeps the options and the flattening away
        // from the caller's image.
        wxImage encoded = picture.Copy();
        encoded.SetOption(wxIMAGE_OPTION_QUALITY, m_jpegQuality);
        // The quality option concerns JPEG and the bit depth PNG. Both are set whatever the target
        // is, as the handler of the other format does not look at them.
        encoded.SetOption(wxIMAGE_OPTION_PNG_BITDEPTH, gifToPng ? 8 : 16);
        if (flatten)
            OdtPicturesFlatten(encoded, OdtPicturesBackground(m_transparencyBackground, obj));
        wxLogNull quiet;
        written = encoded.SaveFile(filePath, static_cast<wxBitmapType>(type));
    }
    if (!written && block.IsOk())
    {
        // The picture could not be encoded as asked: its own bytes are better than a frame without a file.
        if (!filePath.empty() && wxFileExists(filePath))
            wxRemoveFile(filePath);
        // The path is built again because the extension may differ from that of the failed
        // attempt.
        filePath = pathFor(originalType);
        // The original bytes have the unscaled size, so the scaled one is dropped and the step at
        // the end fills in the right values.
        newWidth = newHeight = -1;
        written = block.Write(filePath);
    }
    if (!written)
    {
        // A partly written file must not stay in the folder, and the cleared path tells the caller
        // that there is no picture to register.
        if (!filePath.empty() && wxFileExists(filePath))
            wxRemoveFile(filePath);
        filePath.clear();
        return false;
    }
    if (newWidth <= 0 || newHeight <= 0)
    {
        newWidth = unscaledWidth;
        newHeight = unscaledHeight;
    }
    return true;
}

// Stores the picture, works out its size in centimetres and writes the frame. If storing fails,
// the frame is still written without an image element, the counter still advances and the result
// is still true.
bool wxRichTextODTHandler::WritePictureFrame(wxTextOutputStream& stream, const wxRichTextImageInfo& properties,
                                             const wxRichTextAttr& WXUNUSED(attr), wxRichTextImageBlock& block,
                                             wxImage& image, wxRichTextStyleSheet* WXUNUSED(sheet),
                                             wxRichTextObject* obj)
{
    const wxString sourceName = wxODTPictureSourceName(properties.GetName());
    double width = 0, height = 0;
    int relativeWidth = 0, relativeHeight = 0;
    int newWidth = -1, newHeight = -1;
    wxString filePath, archivePath;
    if (block.IsOk() || image.IsOk())
    {
        if (StorePictureFile(properties, block, image, obj, sourceName, filePath, newWidth, newHeight))
        {
            // The list of files and the archive path must stay in step: the frame refers to the
            // file by the name it has on disk, placed under "Pictures/".
            m_pictureFiles.Add(filePath);
            archivePath = wxS("Pictures/") + wxFileName(filePath).GetFullName();
            // Undecodable bytes leave the size at zero, and WriteNamedFrame then omits the size
            // attributes.
            if (newWidth > 0 && newHeight > 0)
            {
                width = PixelsToCm(newWidth);
                height = PixelsToCm(newHeight);
            }
        }
    }

    // An explicit width takes precedence and the height is then ignored. For a height the
    // arguments are passed in swapped order.
    if (!properties.m_width.empty())
        OdtPicturesApplyDimension(*this, properties.m_width, newWidth, newHeight, width, height, relativeWidth);
    else if (!properties.m_height.empty())
        OdtPicturesApplyDimension(*this, properties.m_height, newHeight, newWidth, height, width, relativeHeight);

    float pageWidth = 0, pageHeight = 0;
    m_documentProperties.GetPrintableSize(pageWidth, pageHeight);
    if (newWidth > 0 && newHeight > 0)
    {
        // Percentages refer to the printable area: 50 percent of a 16 cm wide area is 8 cm, and a
        // 400 by 200 picture then becomes 4 cm high.
        if (relativeWidth > 0)
        {
            width = relativeWidth / 100.0 * pageWidth;
            height = double(newHeight) * width / newWidth;
        }
        else if (relativeHeight > 0)
        {
            height = relativeHeight / 100.0 * pageHeight;
            width = double(newWidth) * height / newHeight;
        }
        // One factor for both sides keeps the ratio, and the smaller one wins. A 20 by 48 cm
        // picture in a 16 by 24 cm area gets min(0.8, 0.5) = 0.5 and ends as 10 by 24 cm.
        double factor = 1;
        if (width > pageWidth && width > 0)
            factor = pageWidth / width;
        if (height > pageHeight && height > 0)
            factor = std::min(factor, pageHeight / height);
        width *= factor;
        height *= factor;
    }

    const wxString frameLabel = wxString::Format(wxS("Graphic%d"), GetPictureCounter());
    // The alternative (vector) picture is no file of the package, so no frame may point at it.
    WriteFrame(stream, properties, wxS("fr1"), frameLabel, archivePath, wxEmptyString, wxEmptyString, width, height,
               relativeWidth, relativeHeight, 0, -1);
    // Only a picture with a source name and a stored file is recorded in the shared list, with the
    // final size after fitting.
    if (!sourceName.empty() && !archivePath.empty())
    {
        wxRichTextODTImageInfo stored;
        stored.m_width = width;
        stored.m_height = height;
        stored.m_styleName = wxS("fr1");
        stored.m_frameName = frameLabel;
        stored.m_sourceName = sourceName;
        stored.m_file = filePath;
        stored.m_archivePath = archivePath;
        stored.m_alternativePicture = properties.m_svg;
        wxODTStoredPicturesForWriting().push_back(stored);
    }
    // Comes last because the file name and the label above both use the current number.
    SetPictureCounter(GetPictureCounter() + 1);
    return true;
}

bool wxRichTextODTHandler::WriteFrame(wxTextOutputStream& stream, const wxString& styleName,
                                      const wxString& frameLabel, const wxString& picturePath, double widthCm,
                                      double heightCm, int relativeWidth, int relativeHeight, int reserved, int zIndex)
{
    return WriteFrame(stream, styleName, frameLabel, picturePath, wxEmptyString, wxEmptyString, widthCm, heightCm,
                      relativeWidth, relativeHeight, reserved, zIndex);
}

bool wxRichTextODTHandler::WriteFrame(wxTextOutputStream& stream, const wxString& styleName,
                                      const wxString& frameLabel, const wxString& picturePath,
                                      const wxString& alternativePicturePath, const wxString& objectPath,
                                      double widthCm, double heightCm, int relativeWidth, int relativeHeight,
                                      int reserved, int zIndex)
{
    // Default properties mean that the frame gets no link, title or description.
    return WriteFrame(stream, wxRichTextImageInfo(), styleName, frameLabel, picturePath, alternativePicturePath,
                      objectPath, widthCm, heightCm, relativeWidth, relativeHeight, reserved, zIndex);
}

namespace
{
// The next name of the writer's own numbering.
wxString OdtPicturesNextFrameName()
{
    // Taking a name uses up its number, so call this once per frame.
    const int frameNumber = wxRichTextODTHandler::GetFrameCounter();
    wxRichTextODTHandler::SetFrameCounter(frameNumber + 1);
    return wxString::Format(wxS("drawFrame%d"), frameNumber);
}
} // namespace

// The frame label is not used here; the frame's name comes from the frame counter.
bool wxRichTextODTHandler::WriteFrame(wxTextOutputStream& stream, const wxRichTextImageInfo& properties,
                                      const wxString& styleName, const wxString& WXUNUSED(frameLabel),
                                      const wxString& picturePath, const wxString& alternativePicturePath,
                                      const wxString& objectPath, double widthCm, double heightCm, int relativeWidth,
                                      int relativeHeight, int WXUNUSED(reserved), int zIndex)
{
    WriteNamedFrame(stream, properties, styleName, OdtPicturesNextFrameName(), picturePath, alternativePicturePath,
                    objectPath, widthCm, heightCm, relativeWidth, relativeHeight, zIndex);
    return true;
}

// Uses the caller's frame name if there is one. The conditional evaluates just one branch, so a
// given name does not use up a number of the counter.
bool wxRichTextODTHandler::WriteImageFrame(wxTextOutputStream& stream, const wxString& styleName,
                                           const wxString& frameName, const wxString& picturePath, double widthCm,
                                           double heightCm, int relativeWidth, int relativeHeight,
                                           int WXUNUSED(reserved), int zIndex)
{
    WriteNamedFrame(stream, wxRichTextImageInfo(), styleName, frameName.empty() ? OdtPicturesNextFrameName() : frameName,
                    picturePath, wxEmptyString, wxEmptyString, widthCm, heightCm, relativeWidth, relativeHeight, zIndex);
    return true;
}

// Writes the complete frame element: an optional link around it, then the picture, the alternative
// picture, the embedded object, and the title and description inside.
void wxRichTextODTHandler::WriteNamedFrame(wxTextOutputStream& stream, const wxRichTextImageInfo& properties,
                                           const wxString& styleName, const wxString& frameName,
                                           const wxString& picturePath, const wxString& alternativePicturePath,
                                           const wxString& objectPath, double widthCm, double heightCm,
                                           int relativeWidth, int relativeHeight, int zIndex)
{
    wxString link;
    if (!properties.m_url.empty())
        link = wxEscapeODTText(wxRichTextLinkInfo(properties.m_url).GetAddress()).Trim(true).Trim(false);
    // The trimmed link decides both the opening tag here and the closing tag at the end, so a URL
    // of blanks opens neither.
    if (!link.empty())
        stream << wxS("<draw:a xlink:type=\"simple\" xlink:href=\"") << link << wxS("\">");

    wxString frame = wxS("<draw:frame") + wxODTAttribute(wxS("draw:style-name"), wxMakeODTStyleName(styleName)) +
                     wxODTAttribute(wxS("draw:name"), wxEscapeODTText(frameName)) + wxS(" text:anchor-type=\"as-char\"");
    if (widthCm > 0)
        frame += wxODTAttribute(wxS("svg:width"), wxODTFormatCm(widthCm) + wxS("cm"));
    if (heightCm > 0)
        frame += wxODTAttribute(wxS("svg:height"), wxODTFormatCm(heightCm) + wxS("cm"));
    if (relativeWidth > 0)
        frame += wxODTAttribute(wxS("style:rel-width"), wxString::Format(wxS("%d%%"), relativeWidth));
    if (relativeHeight > 0)
        frame += wxODTAttribute(wxS("style:rel-height"), wxString::Format(wxS("%d%%"), relativeHeight));
    // With one relative side, "scale" tells the reader to derive the other from the picture's
    // ratio.
    if (relativeWidth > 0 && relativeHeight == 0)
        frame += wxS(" style:rel-height=\"scale\"");
    else if (relativeHeight > 0 && relativeWidth == 0)
        frame += wxS(" style:rel-width=\"scale\"");
    // -1 stands for no z-index; 0 is a real position and is written.
    if (zIndex != -1)
        frame += wxODTAttribute(wxS("draw:z-index"), wxString::Format(wxS("%d"), zIndex));
    stream << frame << wxS(">");

    // Takes the path by value, because Trim changes the string it is called on.
    const auto trimmed = [](wxString path) { return wxEscapeODTText(path.Trim(true).Trim(false)); };
    if (!picturePath.empty())
        stream << OdtPicturesImageElement(trimmed(picturePath));
    if (!alternativePicturePath.empty() && m_writeAlternativePictures)
        stream << OdtPicturesImageElement(trimmed(alternativePicturePath));
    // The object path is the bare folder name in the form StoreEmbeddedObject returns, such as
    // "Object1", which gives "./Object1".
    if (!objectPath.empty())
        stream << wxS("<draw:object xlink:href=\"./") << trimmed(objectPath)
               << wxS("\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>");

    wxString title = wxEscapeODTText(properties.m_title);
    wxString description = wxEscapeODTText(properties.m_alt);
    // A lone alternative text goes out as the title, so there is no description without a title.
    if (title.empty() && !description.empty())
    {
        title = description;
        description.clear();
    }
    if (!title.empty())
        stream << wxS("<svg:title>") << title << wxS("</svg:title>");
    if (!description.empty())
        stream << wxS("<svg:desc>") << description << wxS("</svg:desc>");
    stream << wxS("</draw:frame>");
    if (!link.empty())
        stream << wxS("</draw:a>");
}

// Saves the XML in a private folder made on first use and registers it for the package. Returns
// the object's name inside the package, or an empty string if the folder or the file could not be
// made; nothing is registered then.
wxString wxRichTextODTHandler::StoreEmbeddedObject(const wxString& contentXml)
{
    if (m_objectFolder.empty())
        m_objectFolder = wxODTMakePrivateFolder();
    if (m_objectFolder.empty())
        return wxString();
    wxString file;
    // Looks for the first unused file name on disk, so existing content is not overwritten.
    for (int n = 1;; ++n)
    {
        file = wxString::Format(wxS("%s/content%d.xml"), m_objectFolder, n);
        if (!wxFileExists(file))
            break;
    }
    if (!wxSaveTextFileSafely(file, contentXml))
        return wxString();
    // The package number is searched separately from the file number, so the two may differ. With
    // Object1 and Object2 taken, the result is Object3.
    int number = 1;
    while (m_objectEntries.Index(wxString::Format(wxS("Object%d/content.xml"), number)) != wxNOT_FOUND)
        ++number;
    // Entry names and files are parallel lists: the same index must describe the same object, so
    // add to both or to neither.
    m_objectEntries.Add(wxString::Format(wxS("Object%d/content.xml"), number));
    m_objectFiles.Add(file);
    return wxString::Format(wxS("Object%d"), number);
}
