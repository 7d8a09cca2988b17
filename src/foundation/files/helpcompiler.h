// The help compiler ("chmcmd") that turns a help project into compiled help, run the way every export
// to compiled help runs it.
#pragma once

#include <wx/string.h>

// Runs the compiler of compilerDir in the work folder with the project file as its one argument; true
// only when it ran to the end with status 0 (other statuses are logged). The program's own working
// directory and search path are left alone, and no event is handled while the compiler works. On failure,
// problem (when given) receives why, in the compiler's own words where it gave any, for the message the
// writer sees.
bool qmRunHelpCompiler(const wxString& compilerDir, const wxString& workFolder, const wxString& projectFile,
                       wxString* problem = nullptr);
// The name the work files of a compiled help take for a help named name: the compiler reads the names in
// its project file as bytes of a single-byte encoding, so they keep only plain ASCII letters (accents
// folded, blanks and other characters as "_"). The finished file gets the writer's own name afterwards.
wxString qmHelpWorkName(const wxString& name);

class WXDLLIMPEXP_FWD_CORE wxWindow;

// What every help output (help book or compiled help) writes the same way, whatever it is made of.
// The start of the contents file (.hhc) up to the opening of its list; the page encoding and the contents
// font lines only for compiled help.
wxString qmHelpContentsHead(bool compiled, const wxString& htmlEncoding, long contentsCharset,
                            const wxString& generator = wxS("Plotweave"));
// One contents entry after head ("<LI>" and the like): the page and its title, both escaped for the
// attribute they stand in (quotes too).
wxString qmHelpContentsObject(const wxString& head, const wxString& page, const wxString& title);
// The end of the contents file after its list.
wxString qmHelpContentsTail();
// The project file (.hhp) of the help named name (the file names without folder and extension): options,
// language and font (compiled) or charset (help book), the one window, and the files: the home page
// name + ".htm" and each page name + number + ".htm" of the pageCount pages numbered from firstPage that
// exist in folder. The default topic is the home page unless another is given.
wxString qmHelpProjectText(const wxString& name, const wxString& title, const wxString& folder, int pageCount,
                           bool compiled, long language, long contentsCharset, const wxString& htmlEncoding,
                           int firstPage = 1, const wxString& defaultTopic = wxString());
// Writes the project file of a work folder: ISO-8859-1 for compiled help (UTF-8, with a logged warning,
// when the text has characters outside it), else the HTML encoding. On failure "Sorry, could not open %s"
// ("File Export Problem") over the parent, and false.
bool qmSaveHelpProject(const wxString& path, const wxString& text, wxWindow* parent, bool compiled,
                       const wxString& htmlEncoding);
// The name of help page number n: name + n + ".htm".
wxString qmHelpPageName(const wxString& name, int number);

class wxHtmlHelpController;
class wxFileName;

// Adds a help book to the program's help viewer as wxHtmlHelpController::AddBook does, then lists every
// page it holds: contents that open a list with no entry above it (as scrapbook help books of earlier
// versions did) would leave those pages out of the viewer's tree, so each page stands at most one level
// below the entry before it. A book in an archive (".htb", ".zip") is first read whole within the limits
// of every archive from outside (foundation/files/archivefs.h). False when the book could not be added or
// was refused, with the reason (translated, for a message to the writer) in *problem when given.
bool qmAddHelpBook(wxHtmlHelpController& controller, const wxFileName& book, bool showWaitMessage = false,
                   wxString* problem = nullptr);
