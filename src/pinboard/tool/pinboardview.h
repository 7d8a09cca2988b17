// The pinboard tool's view of its document: it attaches the document's board to the pinboard window's
// board control and carries out the board commands (notes, pictures, slideshows, word tiles, the notes
// clipboard and the system clipboard, pasted outline cards, the document's properties). The tool's text
// note may carry the outline card it came from, so that it goes back to the outline whole.
#pragma once

#include "pinboard/richtextshape.h"

#include <wx/docview.h>

class qmPinboardDocument;
class qmPinboardWindow;
class qmPlotweaveCard;
class wxPinboardCtrl;
class wxImage;
class wxTextOutputStream;

class qmPinboardRichTextShape : public wxRichTextPinboardShape
{
public:
    qmPinboardRichTextShape() = default;
    qmPinboardRichTextShape(const qmPinboardRichTextShape& other);
    ~qmPinboardRichTextShape() override;

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    qmScalingPinboardRichTextContainerWindow* CreateEditorWindow(
        wxPinboardCtrl* ctrl, qmScalingPinboardRichTextContainerWindow* window) override;

    // Takes the card over.
    void SetCard(qmPlotweaveCard* card);
    qmPlotweaveCard* GetCard() const { return m_card; }

protected:
    bool ReadCard(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8) override;

private:
    qmPlotweaveCard* m_card = nullptr;
    wxDECLARE_DYNAMIC_CLASS(qmPinboardRichTextShape);
};

// Paste sources.
enum
{
    qmPINBOARD_PASTE_AUTOMATIC = 0,
    qmPINBOARD_PASTE_PICTURE = 1,
    qmPINBOARD_PASTE_CARDS = 2,
    qmPINBOARD_PASTE_NOTES = 3
};

class qmPinboardView : public wxView
{
public:
    qmPinboardView() = default;

    void OnDraw(wxDC* WXUNUSED(dc)) override {}
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow = true) override;

    qmPinboardDocument* GetPinboardDocument() const;
    qmPinboardWindow* GetPinboardWindow() const { return m_pinboardWindow; }
    wxWindow* GetPinboardPage() const { return m_pinboardPage; }
    wxPinboardCtrl* GetCtrl() const;

    void NewNote();
    void NewNoteWithCaption();
    void InsertPictures();
    void NewSlideshowNote();
    void ImportWordTiles();
    void LayOutTiles(const wxPinboardShapes& notes, bool layOut);
    void CopyNotes();
    void CutNotes();
    bool CopyTextToClipboard(const wxString& text);
    bool CanPaste() const;
    bool Paste(int kind, const wxPoint& position);
    bool PasteAt(int kind, const wxPoint& position) { return Paste(kind, position); }
    bool PasteNotes(const wxPinboardShapes& notes, wxPoint position);
    bool PastePicture(wxImage& image);
    void ApplyNoteDefaults(wxPinboardShape* note);
    bool ApplyLook(bool fontsChanged, bool coloursChanged);
    // Every note takes the board's note font and text colour (text notes rescaled by the change of the
    // note font's size) and/or its note background colour; the document is marked modified.
    bool ApplyBoardLookToNotes(bool fontsAndTextColour, bool noteBackgroundColour)
    {
        return ApplyLook(fontsAndTextColour, noteBackgroundColour);
    }
    void ShowProperties();

    // Exports (HTML flags: 1 pictures by file URL, 2 pictures embedded). Each writes through a temporary
    // file that replaces the target only when every write succeeded; false otherwise (the old file stays).
    void Export();
    bool ExportHtml(const wxString& path, int flags, const wxPinboardShapes* notes = nullptr);
    bool ExportText(const wxString& path);
    // An OpenDocument text of the board's text notes and pictures; says why when it fails.
    bool ExportOdt(const wxString& path);
    static double PixelsToCentimetres(int pixels) { return pixels / 36.88; }
    // Prints or previews the board (or only the listed notes) through the program's HTML printing.
    bool PrintOrPreview(bool preview, const wxPinboardShapes* notes = nullptr);
    static void DeleteTemporaryExportFiles();
    static void AddTemporaryExportFile(const wxString& path);
    // Forgets the listed files without deleting them.
    static void ClearTemporaryExportFiles();
    // The board with embedded pictures as a ".htm" beside the document, opened in the HTML viewer.
    bool ViewAsHtml();
    static void DeletePinboardTempFiles() { DeleteTemporaryExportFiles(); }
    // The file name of the document without folder and extension.
    wxString GetExportTitle() const;
    // The properties page of a pinboard file.
    static wxString MakePropertiesHtml(const wxString& filename);
    // Whether the notes clipboard wins over the outline's card clipboard: only when it is newer (a tie
    // goes to the cards).
    static bool NotesAreNewer(wxLongLong notesTime, wxLongLong cardsTime);

private:
    bool HasNoteToActOn() const;
    // A new text note with the caption (none when empty), added in one "New Note" and edited at once.
    void AddNewTextNote(const wxString& caption);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    bool ClipboardHasBitmap() const;
    bool PasteCards(const wxPoint& position);
    // The private folder this run's picture files go to (kept until the temporary files are deleted).
    wxString MakeExportFolder();
    // Writes the HTML page of the board (or the listed notes) to path, pictures going into the given
    // folder unless embedded; leaves the temporary export files as they are.
    bool WriteHtmlPage(const wxString& path, int flags, const wxPinboardShapes* notes, const wxString& pictures);
    bool WriteHtmlBody(wxTextOutputStream& text, int flags, const wxPinboardShapes* notes, const wxString& pictures);

    wxWindow* m_mainFrame = nullptr;
    qmPinboardWindow* m_pinboardWindow = nullptr;
    wxWindow* m_pinboardPage = nullptr;
    wxString m_printFile;

    wxDECLARE_DYNAMIC_CLASS(qmPinboardView);
    wxDECLARE_EVENT_TABLE();
};
