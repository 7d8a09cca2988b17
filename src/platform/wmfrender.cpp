#include "platform/wmfrender.h"

#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Biggest picture libwmf is asked to draw (the pixels are held twice while they are copied).
const long kMaxPixels = 64L * 1024 * 1024;
// A metafile is read whole into memory; anything this large is not a picture we can use.
const wxFileOffset kMaxFileSize = 256L * 1024 * 1024;

wxString Reason(wmf_error_t err)
{
    switch (err)
    {
    case wmf_E_InsMem:
        return _("there is not enough memory to draw it");
    case wmf_E_BadFile:
        return _("the file cannot be read");
    case wmf_E_EOF:
        return _("the file ends too early");
    default:
        return _("it is not a Windows metafile or it is damaged");
    }
}

unsigned int MetafileWord(const std::vector<unsigned char>& bytes, size_t at)
{
    return static_cast<unsigned int>(bytes[at] | (bytes[at + 1] << 8));
}

// Where the plain metafile header starts: after the 22-byte placeable header when there is one. False
// when no whole 18-byte header follows.
bool FindPlainMetafileHeader(const std::vector<unsigned char>& bytes, size_t& pos)
{
    pos = 0;
    if (bytes.size() >= 22 && MetafileWord(bytes, 0) == 0xCDD7 && MetafileWord(bytes, 2) == 0x9AC6)
        pos = 22;
    return pos + 18 <= bytes.size();
}

// The extent of the first SetWindowExt record of a plain (or placeable) metafile, if any.
bool FindWindowExtent(const std::vector<unsigned char>& bytes, wxSize& extent)
{
    const auto u16 = [&](size_t at) { return MetafileWord(bytes, at); };
    size_t pos = 0;
    if (!FindPlainMetafileHeader(bytes, pos))
        return false;
    pos += 2 * static_cast<size_t>(u16(pos + 2)); // header size in words
    while (pos + 6 <= bytes.size())
    {
        const unsigned long words = u16(pos) | (static_cast<unsigned long>(u16(pos + 2)) << 16);
        const unsigned int function = u16(pos + 4);
        if (function == 0 || words < 3 || words > (bytes.size() - pos) / 2)
            return false;
        if (function == 0x020C && words >= 5)
        {
            const int y = static_cast<int16_t>(u16(pos + 6));
            const int x = static_cast<int16_t>(u16(pos + 8));
            extent = wxSize(std::abs(x), std::abs(y));
            return extent.x > 0 && extent.y > 0;
        }
        pos += 2 * words;
    }
    return false;
}

// libwmf believes the header's largest-record field and allocates that much before it reads a record,
// so a damaged or hostile header could make it ask for gigabytes. No record can be larger than the
// file that holds it.
bool HasPlausibleMetafileHeader(const std::vector<unsigned char>& bytes)
{
    size_t pos = 0;
    if (!FindPlainMetafileHeader(bytes, pos))
        return false;
    const unsigned long maxRecordWords =
        MetafileWord(bytes, pos + 12) | (static_cast<unsigned long>(MetafileWord(bytes, pos + 14)) << 16);
    return maxRecordWords <= (bytes.size() - pos) / 2;
}

class WmfSession
{
public:
    WmfSession()
    {
        wmfAPI_Options options = {};
        options.function = wmf_gd_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        m_err = wmf_api_create(&m_api, flags, &options);
        if (m_err != wmf_E_None && m_api)
        {
            wmf_api_destroy(m_api);
            m_api = nullptr;
        }
    }
    ~WmfSession()
    {
        if (m_api)
        {
            if (m_open)
                wmf_mem_close(m_api);
            wmf_api_destroy(m_api);
        }
    }
    wmfAPI* api() const { return m_api; }
    wmf_error_t err() const { return m_err; }
    bool Open(std::vector<unsigned char>& bytes)
    {
        m_err = wmf_mem_open(m_api, bytes.data(), static_cast<long>(bytes.size()));
        m_open = m_err == wmf_E_None;
        return m_open;
    }
    bool Check(wmf_error_t err)
    {
        m_err = err;
        return err == wmf_E_None;
    }

private:
    wmfAPI* m_api = nullptr;
    wmf_error_t m_err = wmf_E_None;
    bool m_open = false;
};

} // namespace

bool qmRenderWindowsMetafile(const wxString& file, int width, int height, wxImage& image, wxString* error,
                             const wxSize& windowSize)
{
    auto fail = [&](const wxString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxPixels)
        return fail(_("the picture has no usable size"));

    std::vector<unsigned char> bytes;
    {
        wxLogNull quiet;
        wxFFile in(file, "rb");
        const wxFileOffset length = in.IsOpened() ? in.Length() : wxInvalidOffset;
        if (length == wxInvalidOffset)
            return fail(Reason(wmf_E_BadFile));
        if (length > kMaxFileSize)
            return fail(Reason(wmf_E_BadFormat));
        bytes.resize(static_cast<size_t>(length));
        if (length > 0 && in.Read(bytes.data(), bytes.size()) != bytes.size())
            return fail(Reason(wmf_E_BadFile));
    }
    if (bytes.size() < 18 || !HasPlausibleMetafileHeader(bytes))
        return fail(Reason(wmf_E_BadFormat));

    // libwmf hands a picture drawn into memory to its caller without any way to free it again (a leak
    // of the whole picture for every drawing), but frees what it drew itself when it writes the picture
    // as a PNG file: so it writes one into memory, which is read back here.
    char* png = nullptr;
    size_t pngSize = 0;
    FILE* pngFile = open_memstream(&png, &pngSize);
    if (!pngFile)
        return fail(Reason(wmf_E_InsMem));
    const auto release = [&png, &pngFile] {
        if (pngFile)
            fclose(pngFile);
        pngFile = nullptr;
        free(png);
        png = nullptr;
    };
    // The session ends (libwmf done with the file) before the file is closed.
    wmf_error_t played = wmf_E_None;
    {
        WmfSession session;
        wmf_gd_t* device = session.api() ? WMF_GD_GetData(session.api()) : nullptr;
        wmfD_Rect bbox;
        if (!device)
            played = session.err();
        else if (!session.Open(bytes) || !session.Check(wmf_scan(session.api(), 0, &bbox)))
            played = session.err();
        else if (!(device->flags & WMF_GD_SUPPORTS_PNG))
            played = wmf_E_DeviceError;
        else
        {
            // libwmf would fit what is drawn to the picture; Windows fits the metafile's window, so that
            // a margin stays a margin. libwmf's device space is the logical space less the window origin.
            wxSize window;
            if (!FindWindowExtent(bytes, window))
                window = windowSize;
            if (window.x > 0 && window.y > 0)
            {
                bbox.TL.x = 0;
                bbox.TL.y = 0;
                bbox.BR.x = static_cast<float>(window.x);
                bbox.BR.y = static_cast<float>(window.y);
            }
            device->type = wmf_gd_png;
            device->flags |= WMF_GD_OUTPUT_FILE;
            device->file = pngFile;
            device->width = static_cast<unsigned int>(width);
            device->height = static_cast<unsigned int>(height);
            device->bbox = bbox;
            if (!session.Check(wmf_play(session.api(), 0, &bbox)))
                played = session.err();
        }
    }
    if (played != wmf_E_None)
    {
        release();
        return fail(Reason(played));
    }
    // Closing the file makes its bytes and their length final.
    const bool closed = fclose(pngFile) == 0;
    pngFile = nullptr;
    wxImage drawn;
    if (closed && pngSize > 0)
    {
        wxLogNull quiet;
        wxMemoryInputStream stream(png, pngSize);
        wxPNGHandler handler;
        handler.LoadFile(&drawn, stream, false);
    }
    release();
    if (!drawn.IsOk() || drawn.GetWidth() != width || drawn.GetHeight() != height)
        return fail(Reason(wmf_E_DeviceError));

    // Blended over white where the drawing left the picture transparent.
    wxImage result(width, height, false);
    unsigned char* rgb = result.GetData();
    const unsigned char* drawnRgb = drawn.GetData();
    const unsigned char* alpha = drawn.HasAlpha() ? drawn.GetAlpha() : nullptr;
    const long count = static_cast<long>(width) * height;
    for (long i = 0; i < count; ++i)
    {
        const unsigned int a = alpha ? alpha[i] : 255;
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<unsigned char>((drawnRgb[i * 3 + c] * a + 255 * (255 - a) + 127) / 255);
    }
    image = result;
    return true;
}
