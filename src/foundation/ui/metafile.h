// Metafiles: the placeable header of Windows metafiles, the size of enhanced metafiles, drawing
// metafiles into bitmaps and converting them to SVG with an external converter.
//
// On Linux, Windows metafiles (WMF) are drawn with libwmf; enhanced metafiles (EMF) can be opened
// and measured but not drawn, and the clipboard never offers one.
#pragma once
#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "platform/enhmetafile.h"

class wxBitmap;

// Reads the 22-byte placeable header (key 0x9AC6CDD7): box from its left, top, right and bottom
// (width right - left + 1, height bottom - top + 1) and the units per inch; writes the plain
// metafile that follows the header to a new private temporary file, whose name it returns in
// plainFile. The caller deletes that file. False when the file cannot be read, lacks the key or the
// copy cannot be written (then no file is left behind).
bool ReadPlaceableMetafileHeader(const wxString& file, wxRect& box, int& unitsPerInch, wxString& plainFile);

// The frame's right and bottom edges (hundredths of a millimetre) in pixels at 96 dots per inch;
// wxDefaultSize for a metafile that is not open.
wxSize wxGetEnhMetaFileSize96(const wxEnhMetaFile& metafile);
// Converts both values from hundredths of a millimetre to pixels at 96 dots per inch, truncating.
void wxHimetricToPixels96(int& x, int& y);

// Draws a metafile file into a new bitmap at its natural size scaled by percent, over white.
// Windows metafiles need the placeable header. False when the picture could not be drawn; an
// enhanced metafile or a file libwmf cannot read is also reported as a warning in the log.
bool RenderMetafileToBitmap(const wxString& file, wxBitmap& bitmap, int percent);

// The clipboard of Linux desktops has no enhanced-metafile format: always false.
bool GetClipboardMetafileAsBitmap(wxBitmap& bitmap, int percent);

// Runs the converter with the metafile and a private temporary SVG path as arguments (libwmf's
// wmf2svg gets them as "-o <svg> <metafile>", any other converter as "<metafile> <svg>"). True when
// the converter wrote the SVG file, whose path is then in svgFile (the caller deletes it when done);
// otherwise svgFile is empty and output holds the converter's messages or why it could not run.
bool ConvertMetafileToSvg(const wxString& metafile, wxString& svgFile, const wxString& converterCommand,
                          wxString& output);

// libwmf's wmf2svg when it is installed; empty otherwise.
wxString wxGetDefaultMetafileConverter();

// Runs a program synchronously, with logging off and the busy cursor shown, and appends its error
// lines, then its output lines, each followed by "\n", to output (and to lines when given). False
// only when the program could not be started (then failureNote, when not empty, is appended too);
// the exit code is not examined. The command is split into arguments as a shell would, but no shell
// runs it.
bool RunCommandAndCaptureOutput(const wxString& command, const wxString& failureNote, wxString& output,
                                wxArrayString* lines = nullptr);
// Runs the program (the first argument) synchronously, logging off and the busy cursor shown, and gives
// its standard output and standard error lines apart, and its exit status when asked. False only when it
// could not be started.
bool RunCommandCapturingLines(const wxArrayString& arguments, wxArrayString& outputLines, wxArrayString& errorLines,
                              long* exitStatus = nullptr);
// The same with the arguments already separated (the first names the program).
bool RunCommandAndCaptureOutput(const wxArrayString& arguments, const wxString& failureNote, wxString& output,
                                wxArrayString* lines = nullptr);
