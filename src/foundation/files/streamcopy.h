// Copying bytes between streams and files, loading pictures from file-system locations and
// writing a file's bytes as a source-code array. Sizes are 64-bit.
#pragma once

#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/gdicmn.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

class wxBitmap;
class wxImage;
class wxInputStream;
class wxOutputStream;

// Copies up to count bytes, exactly as they were read, stopping early at the end of the input.
// True when count bytes were copied and written. A negative count (an unknown size) copies to
// the end of the input.
bool wxCopyStreamBytes(wxInputStream& in, wxOutputStream& out, wxFileOffset count);
inline bool CopyStreamBytes(wxInputStream& in, wxOutputStream& out, wxFileOffset count)
{
    return wxCopyStreamBytes(in, out, count);
}

// Copies everything up to the end of the input; false when a read or a write failed.
bool wxCopyStreamToEnd(wxInputStream& in, wxOutputStream& out);

// How reading a stream to its end ended.
enum class qmStreamReadEnd
{
    Whole,    // every byte up to the end of the input is there
    TooLarge, // the input holds more than the cap allowed; reading stopped there
    Failed    // a read failed before the end
};

// The one road from the rest of an input stream to bytes in memory: appends what the input holds up to its
// end to bytes, stopping as soon as bytes would hold more than maxBytes (so a reader that caps its input
// never holds more than the cap; bytes.max_size() for no cap). A stream may deliver less than asked before
// its end (pipes, decompressors, archive entries): only a read that brings nothing ends the reading. What
// was appended before a stop stays in bytes.
qmStreamReadEnd wxReadStreamToEnd(wxInputStream& in, size_t maxBytes, std::string& bytes);

// The one road from the rest of an input stream to lines of text, for every reader of line-based files: reads
// to the end of the input through wxReadStreamToEnd (at most maxBytes), decodes the bytes as UTF-8 or as the
// encoding a byte-order mark names (Latin-1 for bytes that are neither) and splits them at "\n", "\r\n" or
// "\r"; a last line without a line end counts, an input that ends on a line end has no empty line after it.
// A read that fails (a damaged archive entry fails every read without ever reaching its end) or an input
// beyond the cap leaves lines empty and says which.
qmStreamReadEnd qmReadStreamLines(wxInputStream& in, size_t maxBytes, wxArrayString& lines);

// Creates the file and copies count bytes of the input into it; false when the file cannot be
// created or the copy fell short.
bool wxWriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count);
inline bool WriteStreamToFile(wxInputStream& in, const wxString& path, wxFileOffset count)
{
    return wxWriteStreamToFile(in, path, count);
}

// Copies the whole file into the stream; false when it cannot be opened or the copy failed.
bool wxCopyFileToStream(wxOutputStream& out, const wxString& path);
inline bool CopyFileToStream(wxOutputStream& out, const wxString& path)
{
    return wxCopyFileToStream(out, path);
}
// The same with the arguments the other way round, as some callers write it.
inline bool wxCopyFileToStream(const wxString& path, wxOutputStream& out)
{
    return wxCopyFileToStream(out, path);
}

// Decodes a picture as wxImage::LoadFile does, after refusing the headers on which the toolkit's decoders
// assert instead of failing (a PNM picture without a proper size) and PNM pictures and GIF frames beyond
// 67 million pixels, which the decoders would allocate whole before reading a pixel. A stream that cannot
// seek is read into memory first (up to 256 MB). False, with the image left alone, for a refused or
// undecodable picture.
bool wxLoadImageChecked(wxInputStream& stream, wxImage& image, wxBitmapType type = wxBITMAP_TYPE_ANY);
bool wxLoadImageFileChecked(const wxString& path, wxImage& image, wxBitmapType type = wxBITMAP_TYPE_ANY);
// What the checked reading made of a picture file.
enum class qmPictureCheck
{
    Read,
    // Beyond the largest picture taken (qmMaxPicturePixels in all, qmMaxPictureSide on a side); a sound
    // picture of that size is still refused, but it is not damaged.
    TooLarge,
    // Missing, damaged, or no picture of a kind the program reads.
    Unreadable
};
// wxLoadImageFileChecked, saying why a picture was refused; *size (when given) is the picture's size when
// read, the size it claims when too large, else 0 x 0.
qmPictureCheck qmLoadImageFileJudged(const wxString& path, wxImage& image, wxSize* size = nullptr,
                                     wxBitmapType type = wxBITMAP_TYPE_ANY);
unsigned long long qmMaxPicturePixels();
int qmMaxPictureSide();

// Loads a picture file into a bitmap (an icon: wxIcon::CopyFromBitmap) through the checked decoding. For
// files from outside this takes the place of wxBitmap::LoadFile and wxIcon::LoadFile, which hand a file
// the checked decoders refuse to GTK's own decoders, past every check. False, with the bitmap left alone,
// for a refused or undecodable picture.
bool qmLoadBitmapFileChecked(const wxString& path, wxBitmap& bitmap, wxBitmapType type = wxBITMAP_TYPE_ANY);
// Makes a bitmap of the picture: false, with the bitmap left alone, when the picture is not ok or no bitmap
// could be made of it.
bool qmBitmapFromImage(const wxImage& image, wxBitmap& bitmap);

// True when the toolkit's GIF writer can take the picture: it is ok, and a palette it has holds at most 256
// colours (the writer copies them into a table of 256 on the stack) and every colour of its pixels and its
// mask exactly (the writer asserts on a colour it does not find there). The checked writers refuse others.
bool qmGifWriterCanTake(const wxImage& image);
// A copy of a picture without a palette that the GIF writer takes: its colours reduced to a palette of at most
// 256, its transparent pixels (alpha or mask) kept as a mask colour of their own in that palette. False,
// with the copy left alone, when the picture is not ok or cannot be reduced. The checked GIF writer saves
// every picture without a palette through it.
bool qmMakeGifReady(const wxImage& picture, wxImage& indexed);

// Puts every picture decoder registered with wxImage behind the checks of wxLoadImageChecked, so that
// wxImage::LoadFile, wxImage's constructors from a file or a stream and everything built on them (the
// toolkit's own picture loading too) decode only what those checks let through. A decoder registered
// later is not covered until this is called again; wxImage::AddHandler keeps no second decoder of a kind,
// so registering the toolkit's decoders again after this changes nothing. Safe to call more than once.
void qmCheckImageHandlers();
// Registers the decoders the program reads pictures with (PNG, JPEG, GIF, TIFF, PCX, XPM and ICO) and puts
// every registered decoder behind the checks: what the program calls at start, and the fuzz targets with
// it, so that they try the decoders a writer's picture can reach. Safe to call more than once.
void qmRegisterProgramImageHandlers();
// Registers the toolkit's decoders for every picture kind, as wxInitAllImageHandlers does, and puts them
// behind the checks: for the tests of the checks of kinds the program does not register.
void qmInitAllImageHandlersChecked();
// True when every registered decoder is behind the checks.
bool qmImageHandlersAreChecked();

// The limits of the checked decoding (a side of at most 32,767 pixels, at most 67,108,864 pixels in all),
// for every picture made or scaled at a size read from a file: true when a picture of that size is within
// them, and otherwise the largest size within them of the same shape (each side at least 1).
bool qmPictureSizeIsSane(double width, double height);
wxSize qmBoundPictureSize(double width, double height);

// Loads a picture from a wxFileSystem location, which may name an entry inside an archive.
bool wxLoadImageFromLocation(const wxString& location, wxImage& image,
                             wxBitmapType type = wxBITMAP_TYPE_ANY);

// Writes the input file's bytes as "static [const ]unsigned char name[] = {...};", twelve entries
// a line; false when either file cannot be opened.
bool wxWriteFileAsByteArray(const wxString& inputPath, const wxString& outputPath, bool constant,
                            bool appendZero);
