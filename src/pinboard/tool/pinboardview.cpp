/*
 * Connects a pinboard document to the pinboard window and carries out the menu commands on it.
 * OnCreate finds the window and links board and control in both directions; OnClose undoes those
 * links, after which GetCtrl gives null and the methods that need the control return early. Text
 * and slideshow notes, pastes and cuts are prepared first and then submitted as a command, so each
 * is a single undo step. Copied notes go both to the window's own notes clipboard and, as text or
 * bitmap, to the system clipboard; Paste chooses between these and the outline's card clipboard.
 * The text note type adds an owned outline card that follows the note through cloning and saving.
 */
#include "pinboard/tool/pinboardview.h"

#include "controls/documentpropertiesdialog.h"
#include "controls/pvhtmlwindow.h"
#include "foundation/encodings/accents.h"
#include "foundation/kindcast.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "outline/model/clipboard.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "pinboard/commands.h"
#include "pinboard/imagepropertiesdialog.h"
#include "pinboard/imageshape.h"
#include "pinboard/labelshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordtilesdialog.h"
#include "platform/clipboardstate.h"
#include "richtext/editor/richtextctrlex.h"
#include "toolhost/accessors.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "values/typedstream.h"

#include <wx/clipbrd.h>
#include <wx/html/htmprint.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPinboardRichTextShape, wxRichTextPinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmPinboardView, wxView);

// Both entries take every id, so the switches in OnCommand and OnUpdateCommand decide what belongs
// to the view. Their default branches call Skip, without which commands meant for other handlers
// would stop here.
wxBEGIN_EVENT_TABLE(qmPinboardView, wxView)
    EVT_MENU(wxID_ANY, qmPinboardView::OnCommand)
    EVT_UPDATE_UI(wxID_ANY, qmPinboardView::OnUpdateCommand)
wxEND_EVENT_TABLE()

// ---- The tool's text note ----

qmPinboardRichTextShape::qmPinboardRichTextShape(const qmPinboardRichTextShape& other) : wxRichTextPinboardShape()
{
    // CopyFrom does the whole copy, base part and card. It compares and may delete m_card, so that
    // member has to be null before this runs.
    CopyFrom(other);
}

// The note owns its card, which is why CopyFrom duplicates a card instead of sharing the pointer:
// two notes with one card would delete it twice.
qmPinboardRichTextShape::~qmPinboardRichTextShape()
{
    delete m_card;
}

// A deep copy, card included. CopyNotes and PasteNotes depend on this to keep clipboard notes
// independent of those on the board.
wxPinboardShape* qmPinboardRichTextShape::Clone() const
{
    return new qmPinboardRichTextShape(*this);
}

void qmPinboardRichTextShape::CopyFrom(const wxPinboardShape& other)
{
    // A source of another note kind, or one without a card, leaves this note without a card as
    // well: the old one is not kept.
    wxRichTextPinboardShape::CopyFrom(other);
    const auto* note = qmDynamicCast<qmPinboardRichTextShape>(&other);
    const qmPlotweaveCard* card = note ? note->m_card : nullptr;
    // Equal pointers mean that the note is copied onto itself or that neither side has a card.
    // Going on in the first case would delete the card about to be copied.
    if (card == m_card)
        return;
    delete m_card;
    m_card = card ? new qmPlotweaveCard(*card) : nullptr;
}

// Takes ownership of the card; null removes the present one. Handing in the card already held is
// harmless, because it is deleted only when the pointer differs.
void qmPinboardRichTextShape::SetCard(qmPlotweaveCard* card)
{
    if (card != m_card)
        delete m_card;
    m_card = card;
}

// The card follows the base note's data as an extra record named "shape-card". A note without a
// card writes nothing extra, so the reader must treat the record as optional.
bool qmPinboardRichTextShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    if (!wxRichTextPinboardShape::Write(stream, dataStream))
        return false;
    if (!m_card)
        return true;
    return WriteVariantRecord(wxString(), wxT("shape-card"), stream, dataStream) &&
           m_card->WriteToStream(nullptr, stream, dataStream);
}

// Reads the card's data that Write puts after the "shape-card" record header; the header itself
// must have been consumed by then. The flag is passed on inverted, since the card's reader expects
// the opposite sense. The new card is attached only after a complete read, so a failure leaves the
// note's earlier card in place.
bool qmPinboardRichTextShape::ReadCard(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8)
{
    auto* card = new qmPlotweaveCard;
    if (!card->ReadFromStream(nullptr, stream, dataStream, !utf8))
    {
        delete card;
        return false;
    }
    SetCard(card);
    return true;
}

qmScalingPinboardRichTextContainerWindow* qmPinboardRichTextShape::CreateEditorWindow(
    wxPinboardCtrl* ctrl, qmScalingPinboardRichTextContainerWindow* window)
{
    // The toolbar and the style, font and size boxes belong to the pinboard window, so the control
    // must be its direct child. Under any other parent the caller gets back the window it passed,
    // which may be null.
    auto* pinboardWindow = ctrl ? qmDynamicCast<qmPinboardWindow>(ctrl->GetParent()) : nullptr;
    if (!pinboardWindow)
        return window;
    if (!window)
        window = new qmPinboardRichTextContainerWindow(pinboardWindow, ctrl, wxID_ANY, wxDefaultPosition,
                                                       wxDefaultSize, wxBORDER_NONE);
    // The note editor drives the pinboard window's formatting toolbar.
    window->SetToolBarAndControls(pinboardWindow->GetToolBar(), pinboardWindow->GetStyleBox(),
                                  pinboardWindow->GetFontBox(), pinboardWindow->GetSizeBox());
    window->SetNeverCentre(true);
    return window;
}

// ---- The view ----

qmPinboardDocument* qmPinboardView::GetPinboardDocument() const
{
    return qmDynamicCast<qmPinboardDocument>(GetDocument());
}

// Null before OnCreate has found a window and again after OnClose, so callers have to test the
// result.
wxPinboardCtrl* qmPinboardView::GetCtrl() const
{
    return m_pinboardWindow ? m_pinboardWindow->GetPinboardCtrl() : nullptr;
}

bool qmPinboardView::OnCreate(wxDocument* document, long WXUNUSED(flags))
{
    qmPinboardWindow* window = nullptr;
    // The main windows are asked first, and the search stops at the first one that has a pinboard
    // window. Only if none has is the document manager's client data tried; without a window from
    // either source the view is not created.
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmMainFrameInterface* access = qmMainFrameAccess(frame))
            if ((window = qmDynamicCast<qmPinboardWindow>(access->GetPinboardWindow())) != nullptr)
            {
                m_mainFrame = wxGetTopLevelParent(window);
                break;
            }
    // A window made outside the main window (a test's) registers itself as the manager's owner; only the
    // pinboard window sets the manager's client data, to itself.
    if (!window && document && document->GetDocumentManager())
        window = static_cast<qmPinboardWindow*>(document->GetDocumentManager()->GetClientData());
    if (!window)
        return false;
    m_pinboardWindow = window;
    m_pinboardPage = window->GetParent();
    if (!m_mainFrame)
        m_mainFrame = wxGetTopLevelParent(window);
    SetFrame(m_mainFrame);
    window->Enable(true);
    auto* pinboard = qmDynamicCast<qmPinboardDocument>(document);
    if (pinboard)
    {
        // Board and control each point at the other. OnClose has to clear both directions, or one
        // would keep a pointer to something already gone.
        window->GetPinboardCtrl()->SetBoard(&pinboard->GetBoard());
        pinboard->GetBoard().SetCtrl(window->GetPinboardCtrl());
    }
    // The edit menu is set before Initialize because that call writes the undo and redo labels
    // into the menu. Clearing the commands then starts the document with an empty undo history.
    if (wxCommandProcessor* processor = document->GetCommandProcessor())
    {
        if (qmMainFrameInterface* access = qmMainFrameAccess(FindMainFrame(window)))
            processor->SetEditMenu(access->GetEditMenu());
        processor->Initialize();
        processor->ClearCommands();
    }
    window->SetView(this);
    Activate(true);
    return true;
}

// Lays the board out anew after a change to the document. Captions are refreshed before the layout
// and the scrollbars adjusted after it. Without a document or a control the call does nothing.
void qmPinboardView::OnUpdate(wxView* WXUNUSED(sender), wxObject* WXUNUSED(hint))
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxPinboardCtrl* ctrl = GetCtrl();
    if (!document || !ctrl)
        return;
    document->GetBoard().RefreshCaptions();
    ctrl->UpdateShapesLayout();
    ctrl->AdjustScrollbars(5);
    m_pinboardWindow->SetFontScaling(document->GetBoard().GetFontScaling());
    m_pinboardWindow->Refresh();
}

bool qmPinboardView::OnClose(bool WXUNUSED(deleteWindow))
{
    // Edits are ended before the document is asked to close, so that text still in an open note
    // editor is not left out when the document decides whether it needs saving.
    if (wxPinboardCtrl* ctrl = GetCtrl())
        ctrl->EndEdits();
    // A refused close leaves the window, board and control linked as they were, and the view stays
    // usable.
    if (!GetDocument() || !GetDocument()->Close())
        return false;
    if (m_pinboardWindow)
    {
        m_pinboardWindow->SetView(nullptr);
        wxPinboardCtrl* ctrl = m_pinboardWindow->GetPinboardCtrl();
        if (ctrl && ctrl->GetBoard())
        {
            // The shapes are detached while the control still knows its board; only then are the
            // two pointers cleared, the board's first, because it is reached through the control.
            ctrl->DetachShapes();
            ctrl->GetBoard()->SetCtrl(nullptr);
        }
        if (ctrl)
            ctrl->SetBoard(nullptr);
        m_pinboardWindow->Refresh();
        m_pinboardWindow->Update();
    }
    // From here on GetCtrl returns null. The window itself is not destroyed, only repainted
    // without a board.
    m_pinboardWindow = nullptr;
    SetFrame(nullptr);
    Activate(false);
    return true;
}

// True if there is a selection, a note under the context menu or a current note. It only answers
// whether a command makes sense; which notes are affected is decided by GetShapesToActOn, so
// CutNotes still checks that list for being empty.
bool qmPinboardView::HasNoteToActOn() const
{
    wxPinboardCtrl* ctrl = GetCtrl();
    return ctrl && ctrl->GetBoard() &&
           (!ctrl->GetBoard()->GetSelection().IsEmpty() || ctrl->GetContextMenuShape() || ctrl->GetCurrentShape());
}

// Gives a note the font, colours and size of the open board's look. The size is overwritten too,
// so code that places notes side by side, such as PasteCards, must call this before it reads the
// width.
void qmPinboardView::ApplyNoteDefaults(wxPinboardShape* note)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document || !note)
        return;
    const wxPinboardVisualProperties& look = document->GetBoard().GetVisualProperties();
    note->SetFont(look.m_shapeFont);
    note->SetBackgroundColour(look.m_shapeBackgroundColour);
    note->SetTextColour(look.m_textColour);
    note->SetSize(look.m_shapeSize);
}

void qmPinboardView::NewNote()
{
    AddNewTextNote(wxString());
}

// An empty caption means that none was asked for; the caption line is then shown only if the
// control shows captions by default.
void qmPinboardView::AddNewTextNote(const wxString& caption)
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxPinboardCtrl* ctrl = GetCtrl();
    if (!document || !ctrl)
        return;
    // An open editor is closed and the old selection dropped before the board changes, so that the
    // new note starts out as the only one being worked on.
    ctrl->EndEdits();
    ctrl->DeselectAll();
    wxPinboardData* board = &document->GetBoard();
    auto* command = new wxPinboardCommand(_("New Note"), board);
    auto* note = new qmPinboardRichTextShape;
    note->SetPosition(ctrl->GetNewShapePosition());
    ApplyNoteDefaults(note);
    // The caption is part of the note as it is added, so one undo takes both away; a caption asked for
    // is shown.
    if (!caption.empty())
        note->SetCaption(caption, nullptr);
    if (!caption.empty() || ctrl->GetDefaultCaptionState())
        note->ShowCaption(true, board);
    command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_ADD, note, nullptr));
    wxPinboardSubmit(board, command);
    // Activation comes after the submit because the note is on the board only once the command has
    // run.
    ctrl->ActivateShape(note);
}

void qmPinboardView::NewNoteWithCaption()
{
    if (!m_pinboardWindow)
        return;
    const wxString caption = wxGetTextFromUser(_("Caption:"), _("New Note"), wxEmptyString,
                                               wxGetTopLevelParent(m_pinboardWindow));
    // Cancelling the prompt and confirming an empty caption both return an empty string, so either
    // way no note is made.
    if (caption.empty())
        return;
    AddNewTextNote(caption);
}

void qmPinboardView::InsertPictures()
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxPinboardCtrl* ctrl = GetCtrl();
    if (!document || !ctrl)
        return;
    ctrl->EndEdits();
    ctrl->DeselectAll();
    const wxRect geometry = LoadImageBrowserGeometry();
    wxCachedImageBrowserDialog browser;
    browser.SetSashPosition(LoadImageBrowserSashSize());
    browser.Create(qmGetImageCache(), wxGetTopLevelParent(m_pinboardWindow), wxID_ANY, _("Insert Picture"),
                   geometry.GetPosition(), geometry.GetSize(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    browser.SelectFile(GetImageBrowserFolder());
    const int answer = browser.ShowModal();
    // Saved before the answer is looked at, so the browser's state is remembered even when the
    // user cancels.
    SaveImageBrowserState(&browser);
    if (answer != wxID_OK)
        return;
    wxArrayString unreadable;
    for (const wxString& file : browser.GetSelectedFilenames())
    {
        auto* note = new wxImagePinboardShape;
        // Each picture is added separately, and one that fails does not stop the rest. With three
        // files of which the second is unreadable, two notes are added and one name is collected
        // for the report after the loop. A failed note was not taken over by the board, hence the
        // delete.
        if (!note->AddFromFile(file, &document->GetBoard(), ctrl, ctrl->GetDefaultCaptionState()))
        {
            delete note;
            unreadable.Add(file);
        }
    }
    ReportUnreadablePictures(unreadable, _("Insert Picture"), wxGetTopLevelParent(m_pinboardWindow));
}

void qmPinboardView::NewSlideshowNote()
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxPinboardCtrl* ctrl = GetCtrl();
    if (!document || !ctrl)
        return;
    ctrl->EndEdits();
    ctrl->DeselectAll();
    auto* note = new wxImagePinboardShape;
    note->SetPosition(ctrl->GetNewShapePosition());
    note->SetAlignment(0);
    note->SetMode(wxPINBOARD_IMAGE_SLIDESHOW | wxPINBOARD_IMAGE_RANDOM);
    ApplyNoteDefaults(note);
    wxPinboardImageShapePropertiesDialog dialog(note, GetDialogParent(m_pinboardWindow), 25500,
                                                _("Picture Properties"), wxDefaultPosition, wxSize(400, 300),
                                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The dialog works on a note that is not yet on the board, so cancelling needs only a delete
    // and leaves no trace in the undo history.
    if (dialog.ShowModal() != wxID_OK)
    {
        delete note;
        return;
    }
    // The chosen picture is loaded before the submit, so the note is complete when it is added and
    // one undo removes everything. Layout and refresh wait until it is on the board.
    note->LoadReplacementPicture(dialog.GetReplacementFile());
    wxPinboardData* board = &document->GetBoard();
    wxPinboardSubmit(board, new wxPinboardCommand(_("New Slideshow Note"), board,
                                                  new wxPinboardCommandState(wxPINBOARD_STATE_ADD, note, nullptr)));
    note->UpdateLayout(ctrl);
    note->Refresh(board);
}

void qmPinboardView::ImportWordTiles()
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document || !m_pinboardWindow)
        return;
    wtNewDocumentDialog dialog(m_pinboardWindow->GetWordListNames(), wxGetTopLevelParent(m_pinboardWindow), 20000,
                               _("Import Word Tiles"), wxDefaultPosition, wxSize(400, 300),
                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    const int answer = dialog.ShowModal();
    // Word lists added inside the dialog are kept even if the import is then cancelled. The Index
    // test stops a name from being entered twice.
    if (!dialog.GetAddedWordLists().IsEmpty())
    {
        for (const wxString& added : dialog.GetAddedWordLists())
            if (m_pinboardWindow->GetWordListNames().Index(added) == wxNOT_FOUND)
                m_pinboardWindow->GetWordListNames().Add(added);
        m_pinboardWindow->SaveWordLists();
    }
    if (answer != wxID_OK)
        return;
    wxPinboardShapes tiles;
    if (document->AddWordTiles(dialog.GetSelectedWordList(), tiles))
    {
        LayOutTiles(tiles, true);
        GetCtrl()->Refresh();
    }
}

// Fits each label to its text and, if layOut is set, places the labels in rows from the top left.
// With layOut false only the sizes change. Notes that are not simple labels are skipped and take
// up no room.
void qmPinboardView::LayOutTiles(const wxPinboardShapes& notes, bool layOut)
{
    wxPinboardCtrl* ctrl = GetCtrl();
    qmPinboardDocument* document = GetPinboardDocument();
    if (!ctrl || !document)
        return;
    const int width = ctrl->GetClientSize().x - 15;
    int x = 2, y = 2;
    wxClientDC dc(ctrl);
    // The text is measured with the board's note font; with another font the fitted sizes would
    // not match the drawn words.
    if (document->GetBoard().GetVisualProperties().m_shapeFont.IsOk())
        dc.SetFont(document->GetBoard().GetVisualProperties().m_shapeFont);
    for (wxPinboardShape* note : notes)
    {
        auto* label = qmDynamicCast<wxSimpleLabelPinboardShape>(note);
        if (!label)
            continue;
        label->FitToText(dc);
        if (!layOut)
            continue;
        // Starts a new row when the tile would pass the right limit. In a client area 415 wide the
        // limit is 400: tiles of 150 by 20 go to x 2 and 154, the third would end at 456 and so
        // goes to x 2, y 24. A tile wider than the limit is still placed, at the start of the next
        // row.
        if (x + label->GetSize().x > width)
        {
            y += label->GetSize().y + 2;
            x = 2;
        }
        label->SetPosition(wxPoint(x, y));
        x += label->GetSize().x + 2;
    }
}

// ---- Clipboards ----

bool qmPinboardView::CopyTextToClipboard(const wxString& text)
{
    // Empty text counts as success and leaves the system clipboard untouched. CopyNotes relies on
    // this for notes without text.
    if (text.empty())
        return true;
    if (!wxTheClipboard->Open())
    {
        wxMessageBox(_("Sorry, could not open clipboard."), _("Note Copy Problem"), wxOK | wxICON_EXCLAMATION,
                     m_mainFrame);
        return false;
    }
    // The clipboard takes ownership of the data object, so it is not deleted here, whether or not
    // the call succeeds.
    const bool placed = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    if (!placed)
    {
        wxMessageBox(_("Sorry, could not add text to the clipboard."), _("Message"), wxOK | wxCENTRE);
        return false;
    }
    return true;
}

void qmPinboardView::CopyNotes()
{
    wxPinboardCtrl* ctrl = GetCtrl();
    qmPinboardDocument* document = GetPinboardDocument();
    if (!ctrl || !m_pinboardWindow)
        return;
    // Emptied first so that an older bitmap cannot survive the copy. Otherwise copying a text-free
    // note would leave that bitmap behind, and an automatic Paste would ask about a picture
    // unrelated to this copy.
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    wxPinboardShapes notes;
    ctrl->GetShapesToActOn(notes);
    wxPinboardClipboard& clipboard = m_pinboardWindow->GetNotesClipboard();
    if (document && notes.GetCount() == 1)
    {
        wxPinboardShape* note = notes.Item(0);
        clipboard.CopyShape(note);
        if (auto* picture = qmDynamicCast<wxImagePinboardShape>(note))
        {
            wxImage image;
            wxLogNull quiet;
            // The clipboard is opened only after the picture has loaded, so each successful Open
            // has its Close. Load errors are kept quiet; the note itself is already in the notes
            // clipboard by then.
            if (picture->GetImageBlock().Load(image) && wxTheClipboard->Open())
            {
                wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
                wxTheClipboard->Close();
            }
            // Returns before the text step, because setting text would replace the bitmap just
            // placed on the system clipboard.
            return;
        }
        CopyTextToClipboard(note->GetText());
        return;
    }
    if (!document)
        return;
    // Several notes (or none): the selected ones, in selection order.
    clipboard.Clear();
    // Paste compares this time with the card clipboard's to find the later copy. The notes are
    // cloned, so later edits or deletions on the board do not reach the clipboard.
    clipboard.StampCopyTime();
    for (wxPinboardShape* note : document->GetBoard().GetSelection())
        clipboard.Append(note->Clone());
    wxString text;
    for (wxPinboardShape* note : clipboard)
    {
        const wxString noteText = note->GetText();
        // Notes without text add no blank line: the texts "a", "" and "b" give "a" and "b" on two
        // lines.
        if (noteText.empty())
            continue;
        if (!text.empty())
            text << wxT("\n");
        text << noteText;
    }
    CopyTextToClipboard(text);
}

void qmPinboardView::CutNotes()
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxPinboardCtrl* ctrl = GetCtrl();
    if (!document || !ctrl || !HasNoteToActOn())
        return;
    // Copied first, while the notes are still on the board. The deletions then go into one
    // command, so a single undo brings all the cut notes back.
    CopyNotes();
    wxPinboardShapes notes;
    ctrl->GetShapesToActOn(notes);
    if (notes.IsEmpty())
        return;
    wxPinboardData* board = &document->GetBoard();
    auto* command = new wxPinboardCommand(notes.GetCount() == 1 ? _("Delete Note") : _("Delete Notes"), board);
    for (wxPinboardShape* note : notes)
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, note));
    wxPinboardSubmit(board, command);
}

// Opens the system clipboard to look, so it is meant for an actual paste and not for the frequent
// menu updates, which go through CanPaste. A clipboard that cannot be opened counts as having no
// bitmap.
bool qmPinboardView::ClipboardHasBitmap() const
{
    bool bitmap = false;
    if (wxTheClipboard->Open())
    {
        bitmap = wxTheClipboard->IsSupported(wxDF_BITMAP);
        wxTheClipboard->Close();
    }
    return bitmap;
}

bool qmPinboardView::CanPaste() const
{
    if (m_pinboardWindow && !m_pinboardWindow->GetNotesClipboard().IsEmpty())
        return true;
    if (!qmGetPlotweaveServices().GetCardClipboard().IsEmpty())
        return true;
    // Read by the update handlers, which must not ask the clipboard itself.
    return qmClipboardOffersBitmap();
}

// Strictly later, so on equal times the cards win.
bool qmPinboardView::NotesAreNewer(wxLongLong notesTime, wxLongLong cardsTime)
{
    return notesTime > cardsTime;
}

// Returns false when there is nothing suitable, the user cancels or the paste fails. The automatic
// kind settles on one source; the other kinds use only the source they name and fail if it is
// empty.
bool qmPinboardView::Paste(int kind, const wxPoint& position)
{
    if (!m_pinboardWindow)
        return false;
    wxPinboardClipboard& notesClipboard = m_pinboardWindow->GetNotesClipboard();
    qmPlotweaveClipboard& cardClipboard = qmGetPlotweaveServices().GetCardClipboard();
    bool cards = !cardClipboard.IsEmpty();
    bool notes = !notesClipboard.IsEmpty();
    bool bitmap = ClipboardHasBitmap();
    if (kind == qmPINBOARD_PASTE_AUTOMATIC)
    {
        if (cards && notes)
        {
            // An invalid date has no usable value, so -1 stands in for it and notes with any real
            // copy time win. Notes stamped 5000 beat -1, but lose to cards stamped 5000.
            const wxLongLong cardsTime =
                cardClipboard.GetCopyTime().IsValid() ? cardClipboard.GetCopyTime().GetValue() : wxLongLong(-1);
            if (NotesAreNewer(notesClipboard.GetCopyTime(), cardsTime))
                cards = false;
            else
                notes = false;
        }
        // With neither notes nor cards the bitmap is the only candidate and no question is asked.
        // The nested call names the picture kind, so it cannot come back to this branch.
        if (!cards && !notes)
            return bitmap && Paste(qmPINBOARD_PASTE_PICTURE, position);
        // At this point just one of cards and notes is still set, so the question has only two
        // sides: the picture, or that remaining source.
        if (bitmap)
        {
            const int answer =
                wxMessageBox(_("There are several formats on the clipboard.") + wxT("\n") +
                                 _("Paste a new picture (Yes) or notes (No)?"),
                             _("Pinboard Paste"), wxYES_NO | wxCANCEL | wxICON_QUESTION,
                             wxGetTopLevelParent(m_pinboardWindow));
            if (answer == wxCANCEL)
                return false;
            if (answer == wxYES)
                return Paste(qmPINBOARD_PASTE_PICTURE, position);
        }
        return cards ? PasteCards(position) : PasteNotes(notesClipboard, position);
    }
    if (kind == qmPINBOARD_PASTE_PICTURE)
    {
        if (!bitmap || !wxTheClipboard->Open())
            return false;
        wxBitmapDataObject data;
        const bool got = wxTheClipboard->GetData(data);
        wxTheClipboard->Close();
        if (!got || !data.GetBitmap().IsOk())
            return false;
        wxImage image = data.GetBitmap().ConvertToImage();
        // The position is not passed on: PastePicture takes its place from the control.
        return PastePicture(image);
    }
    if (kind == qmPINBOARD_PASTE_CARDS)
        return cards && PasteCards(position);
    return notes && PasteNotes(notesClipboard, position);
}

// Turns the cards into text notes and pastes those. The notes replace what the notes clipboard
// held and get a fresh copy time, so the next automatic Paste takes them as notes unless cards
// have been copied since.
bool qmPinboardView::PasteCards(const wxPoint& position)
{
    wxPinboardClipboard& notesClipboard = m_pinboardWindow->GetNotesClipboard();
    qmPlotweaveCardList cards;
    qmGetPlotweaveServices().GetCardClipboard().GetAllCards(cards);
    notesClipboard.Clear();
    wxPoint place(10, 10);
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveCard* card = node->GetData();
        auto* note = new qmPinboardRichTextShape;
        ApplyNoteDefaults(note);
        // The note owns its card, so it gets a copy and the card clipboard keeps its own.
        note->SetCard(new qmPlotweaveCard(*card));
        note->SetPlainText(card->GetSummary());
        note->SetPosition(place);
        // Notes 150 wide land at x 10, 165 and 320. These places count only if PasteNotes gets the
        // default position; otherwise it sets its own.
        place.x += note->GetSize().x + 5;
        notesClipboard.Append(note);
    }
    notesClipboard.StampCopyTime();
    return PasteNotes(notesClipboard, position);
}

// Adds clones of the notes in one command, so the same clipboard can be pasted repeatedly and one
// undo removes the whole paste.
bool qmPinboardView::PasteNotes(const wxPinboardShapes& notes, wxPoint position)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document || notes.IsEmpty())
        return false;
    wxPinboardData* board = &document->GetBoard();
    auto* command = new wxPinboardCommand(_("Paste Notes"), board);
    for (wxPinboardShape* note : notes)
    {
        wxPinboardShape* copy = note->Clone();
        // The default position keeps each copy where its original stood. Otherwise the copies form
        // a row, the position being a by-value parameter that moves along: starting at (100, 50),
        // a note 150 wide puts the next at (255, 50).
        if (position != wxDefaultPosition)
        {
            copy->SetPosition(position);
            position.x += copy->GetSize().x + 5;
        }
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_ADD, copy, nullptr));
    }
    return wxPinboardSubmit(board, command);
}

bool qmPinboardView::PastePicture(wxImage& image)
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxPinboardCtrl* ctrl = GetCtrl();
    if (!document || !ctrl || !image.IsOk())
        return false;
    wxBusyCursor busy;
    // Works on the caller's image by reference, and before encoding, so the stored block holds the
    // picture at its reduced size.
    ShrinkPictureForInsert(image, wxGetTopLevelParent(ctrl));
    ctrl->EndEdits();
    const wxPoint place = ctrl->GetNewShapePosition();
    wxPinboardData* board = &document->GetBoard();
    auto* note = new wxImagePinboardShape;
    wxImageBlock block;
    // The note stores the picture as PNG data, so it does not depend on a file. If encoding fails,
    // the note is deleted and the board stays unchanged.
    if (!block.MakeImageBlock(image, wxBITMAP_TYPE_PNG, 80))
    {
        delete note;
        return false;
    }
    note->SetImageBlock(block);
    note->SetPosition(place);
    ApplyNoteDefaults(note);
    note->MakeBitmap(true);
    return wxPinboardSubmit(board, new wxPinboardCommand(_("New Picture Note"), board,
                                                         new wxPinboardCommandState(wxPINBOARD_STATE_ADD, note, nullptr)));
}

// ---- Look and properties ----

bool qmPinboardView::ApplyLook(bool fontsChanged, bool coloursChanged)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document)
        return false;
    wxPinboardCtrl* ctrl = GetCtrl();
    ApplyBoardLookChange(&document->GetBoard(), ctrl ? FindShownRichTextEditor(ctrl) : nullptr,
                         document->GetStyleSheet(), document->GetDisplayStyleSheet(), fontsChanged, coloursChanged);
    document->Modify(true);
    if (m_pinboardWindow)
        m_pinboardWindow->SetFontScaling(document->GetBoard().GetFontScaling());
    return true;
}

// Captions and file name are escaped, so a name such as "a<b>&c" appears as typed instead of being
// read as markup.
wxString qmPinboardView::MakePropertiesHtml(const wxString& filename)
{
    wxString html = wxT("<html><body ><h3>");
    wxAppendHtmlEscaped(html, _("Pinboard Project Properties"));
    html << wxT("</h3><hr><b>");
    wxAppendHtmlEscaped(html, _("File name:"));
    html << wxT("</b><br>");
    wxAppendHtmlEscaped(html, filename);
    html << wxT("<p>");
    return html;
}

void qmPinboardView::ShowProperties()
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document)
        return;
    pvDocumentPropertiesDialog dialog(m_mainFrame, wxID_ANY, _("Project Properties"), wxDefaultPosition,
                                      wxSize(500, 400));
    if (dialog.GetHtmlWindow())
        dialog.GetHtmlWindow()->SetPage(MakePropertiesHtml(document->GetFilename()));
    dialog.ShowModal();
}

// ---- Commands ----

void qmPinboardView::OnCommand(wxCommandEvent& event)
{
    wxPinboardCtrl* ctrl = GetCtrl();
    qmPinboardDocument* document = GetPinboardDocument();
    switch (event.GetId())
    {
    case qmID_PINBOARD_NEW_NOTE:
        NewNote();
        return;
    case qmID_PINBOARD_NEW_PICTURE_NOTE:
        InsertPictures();
        return;
    case qmID_PINBOARD_NEW_SLIDESHOW_NOTE:
        NewSlideshowNote();
        return;
    case qmID_PINBOARD_SELECT:
        if (ctrl && ctrl->GetBoard() && ctrl->GetContextMenuShape())
        {
            wxPinboardShape* note = ctrl->GetContextMenuShape();
            // Toggles only the note under the context menu and leaves the others as they are.
            ctrl->GetBoard()->SelectShape(note, !note->IsSelected());
            note->Refresh(ctrl->GetBoard());
        }
        return;
    case qmID_PINBOARD_CAPTION:
        if (ctrl)
            ctrl->ToggleCaptions();
        return;
    case qmID_PINBOARD_COLOUR:
        if (ctrl)
            ctrl->ChooseBackgroundColour();
        return;
    case qmID_PINBOARD_FONT:
        if (document && ChooseBoardFont(&document->GetBoard(), document->GetStyleSheet(),
                                        document->GetDisplayStyleSheet()))
            document->Modify(true);
        return;
    case qmID_PINBOARD_WORD_TILES:
        ImportWordTiles();
        return;
    case qmID_PINBOARD_UNUSED:
        // The command is taken without any effect; without this case it would be skipped on to
        // other handlers.
        return;
    case wxID_CUT:
        CutNotes();
        return;
    case wxID_COPY:
        CopyNotes();
        return;
    case wxID_PASTE:
        // A menu point of (-1, -1) means that no context menu set one, and the control chooses the
        // place. Otherwise the scroll offset turns the point in the window into one on the board:
        // (40, 30) with the view scrolled down by 200 becomes (40, 230).
        if (ctrl)
            Paste(qmPINBOARD_PASTE_AUTOMATIC, ctrl->GetMenuPoint() != wxPoint(-1, -1)
                                                  ? ctrl->GetMenuPoint() + ctrl->GetViewStartInPixels()
                                                  : ctrl->GetNewShapePosition());
        return;
    case wxID_CLEAR:
        if (document)
            document->GetBoard().DeleteSelection();
        return;
    case wxID_SELECTALL:
        if (ctrl && document)
        {
            ctrl->SelectAll();
            ctrl->SetFocus();
        }
        return;
    case 1255:
        ShowProperties();
        return;
    case 4613:
        Export();
        return;
    case wxID_PRINT:
    case wxID_PREVIEW:
        PrintOrPreview(event.GetId() == wxID_PREVIEW);
        return;
    case 14007:
    case 14008:
        if (ctrl && HasNoteToActOn())
        {
            // Only the notes acted on are passed to printing, unlike the plain print commands,
            // which pass no list.
            wxPinboardShapes notes;
            ctrl->GetShapesToActOn(notes);
            PrintOrPreview(event.GetId() == 14008, &notes);
        }
        return;
    case wxID_PRINT_SETUP:
        if (wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting())
        {
            wxBusyCursor busy;
            printing->PageSetup();
        }
        return;
    default:
        event.Skip();
    }
}

// Runs often, as menus and toolbars refresh, so it only reads state and leaves the system
// clipboard unopened.
void qmPinboardView::OnUpdateCommand(wxUpdateUIEvent& event)
{
    wxPinboardCtrl* ctrl = GetCtrl();
    const bool withDocument = GetPinboardDocument() != nullptr;
    switch (event.GetId())
    {
    case qmID_PINBOARD_NEW_NOTE:
    case qmID_PINBOARD_NEW_PICTURE_NOTE:
    case qmID_PINBOARD_NEW_SLIDESHOW_NOTE:
    case qmID_PINBOARD_COLOUR:
    case qmID_PINBOARD_FONT:
    case qmID_PINBOARD_WORD_TILES:
    case qmID_PINBOARD_UNUSED:
    case 1255:
        event.Enable(true);
        return;
    case qmID_PINBOARD_SELECT:
        event.Enable(ctrl && ctrl->GetContextMenuShape());
        event.Check(ctrl && ctrl->GetContextMenuShape() && ctrl->GetContextMenuShape()->IsSelected());
        return;
    case qmID_PINBOARD_CAPTION:
        event.Enable(true);
        event.Check(ctrl && ctrl->AreCaptionsShown());
        return;
    case wxID_CUT:
    case wxID_COPY:
    case wxID_CLEAR:
        event.Enable(withDocument && HasNoteToActOn());
        return;
    case wxID_PASTE:
        // With clipboard queries switched off, the command stays enabled and Paste itself finds
        // out whether there is anything to insert.
        event.Enable(!wxRichTextCtrlEx::IsClipboardQueryEnabled() || CanPaste());
        return;
    case wxID_SELECTALL:
    case wxID_PRINT:
    case wxID_PREVIEW:
        event.Enable(withDocument);
        return;
    case 14007:
    case 14008:
        event.Enable(withDocument && HasNoteToActOn());
        return;
    case 4613:
    case wxID_PRINT_SETUP:
        event.Enable(true);
        return;
    default:
        event.Skip();
    }
}
