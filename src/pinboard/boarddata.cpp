/*
 * Writes and reads a board as a flat run of named records, and routes the edits of a board through
 * its command processor. A stream is a tag and a number, then the board's own records up to an end
 * record, then one record group per note, each with its class name first and its own end record
 * last. Reading depends on that order, because pictures are built from styles read earlier and the
 * note count must be known before the first note. The selection shares its pointers with the note
 * list, so both must be kept in step. Deleting, undoing and redoing end open edits first and then
 * go to the processor, while the look and style sheet functions change the notes directly.
 */
#include "pinboard/boarddata.h"

#include "pinboard/richtextshape.h"
#include "richtext/autostyles.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "images/styledpicture.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "toolhost/settingshost.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/cmdproc.h>
#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/time.h>

#include <cstdlib>
#include <ctime>
#include <unordered_set>

wxIMPLEMENT_DYNAMIC_CLASS(wxPinboardData, wxEvtHandler);

namespace
{
// Read compares a stream's first string with this tag. A stream with another tag is still read,
// but its notes get false for the utf8 argument of ReadRecord, so changing the text here would
// change how boards already saved are read.
const wxChar* const PinboardStreamTag = wxT("pinboard-utf8");

// The base folder for picture paths. Write makes file names relative to it and ReadBoardRecord
// makes them absolute again, so both must use the same folder for a name to survive the round
// trip.
wxString PinboardAppDir()
{
    return qmGetSettingsHost().GetAppDir();
}

// Reads the image block that follows an "...-image" record; false when the input is damaged (an empty
// block is no damage).
bool PinboardReadFollowingBlock(wxImageBlock& block, wxInputStream& stream, wxDataInputStream& data)
{
    // Reads into a local block first, so that damaged input leaves the caller's block as it was.
    wxImageBlock read;
    read.ReadFromDataStream(stream, data);
    if (wxIsDataStreamDamaged(data))
        return false;
    block = read;
    return true;
}

// Every note takes at least a class record and an end record: a count beyond what the rest of the
// input could hold is damage, not a reason to try.
bool PinboardShapeCountFits(long count, wxInputStream& stream)
{
    // With 100 bytes left the limit is 100 / 20 + 1 = 6, so a count of 6 passes and 7 is refused.
    // The division rounds down and the added 1 keeps the test lenient; it only stops absurd
    // counts, and ReadShape still finds a stream that ends early.
    if (count < 0)
        return false;
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset at = stream.TellI();
    // A stream that can't tell its length or position can't be checked, so the count passes and
    // the reading loop stops at the first note that fails.
    if (length == wxInvalidOffset || at == wxInvalidOffset)
        return true;
    constexpr long smallestNote = 20;
    return count <= (length - at) / smallestNote + 1;
}
} // namespace

wxPinboardData::wxPinboardData()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // -1 sets no limit on the number of commands kept for undo.
    m_commandProcessor = new wxCommandProcessor(-1);
    m_ownsCommandProcessor = true;
}

wxPinboardData::~wxPinboardData()
{
    // The selection holds the same pointers as the note list, so it is dropped with Empty before
    // Clear is called on the notes themselves.
    m_selection.Empty();
    if (m_commandProcessor)
    {
        // Done for a processor the board doesn't own as well, since that one lives on after the
        // board. The processor is dealt with before the notes are cleared.
        m_commandProcessor->SetEditMenu(nullptr);
        if (m_ownsCommandProcessor)
            delete m_commandProcessor;
    }
    m_shapes.Clear();
}

// The order of the records is part of the format. Each style comes before its picture, because the
// reader builds the bitmap with the style it has at that moment, and each picture comes before its
// file name, so that the name doesn't load the file over the embedded picture. After the first
// failure the `ok` chain writes no further record.
bool wxPinboardData::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    wxPinboardVisualProperties& look = m_visualProperties;
    const wxString appDir = PinboardAppDir();
    data.WriteString(PinboardStreamTag);
    wxWriteExtendedReal(data, 1.0);
    // Counted ahead because the number is stored before the notes. The loop below must skip by the
    // same IsSaveable test, or the reader would expect more or fewer notes than follow.
    long saveable = 0;
    for (wxPinboardShape* shape : m_shapes)
        if (shape->IsSaveable())
            ++saveable;

    bool ok = WriteVariantRecord(static_cast<long>(look.m_shapeSize.x), wxT("shape-width"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(look.m_shapeSize.y), wxT("shape-height"), stream, data);
    ok = ok && WriteVariantRecord(look.m_backgroundStyle, wxT("background-style"), stream, data);
    ok = ok && WriteVariantRecord(ColourToHexString(look.m_backgroundColour), wxT("background-colour"), stream, data);
    // The "-image" record has an empty value and only announces the raw block behind it. Record
    // and block must be written together, and neither is written when there is no picture.
    if (ok && look.m_backgroundImageBlock.Ok())
        ok = WriteVariantRecord(wxEmptyString, wxT("background-image"), stream, data) &&
             look.m_backgroundImageBlock.WriteToDataStream(stream, data);
    ok = ok && WriteVariantRecord(MakeRelativePath(look.m_backgroundFilename, appDir), wxT("background-filename"),
                                  stream, data);
    if (ok && look.m_logoImageBlock.Ok())
        ok = WriteVariantRecord(wxEmptyString, wxT("logo-image"), stream, data) &&
             look.m_logoImageBlock.WriteToDataStream(stream, data);
    ok = ok && WriteVariantRecord(MakeRelativePath(look.m_logoFilename, appDir), wxT("logo-filename"), stream, data);
    ok = ok && WriteVariantRecord(look.m_shapeBackgroundStyle, wxT("shape-background-style"), stream, data);
    ok = ok && WriteVariantRecord(ColourToHexString(look.m_shapeBackgroundColour), wxT("shape-background-colour"),
                                  stream, data);
    if (ok && look.m_shapeBackgroundImageBlock.Ok())
        ok = WriteVariantRecord(wxEmptyString, wxT("shape-background-image"), stream, data) &&
             look.m_shapeBackgroundImageBlock.WriteToDataStream(stream, data);
    ok = ok && WriteVariantRecord(MakeRelativePath(look.m_shapeBackgroundFilename, appDir),
                                  wxT("shape-background-filename"), stream, data);
    ok = ok && WriteVariantRecord(FontToString(look.m_shapeFont), wxT("shape-font"), stream, data);
    if (ok && look.m_captionFont.IsOk())
        ok = WriteVariantRecord(FontToString(look.m_captionFont), wxT("caption-font"), stream, data);
    ok = ok && WriteVariantRecord(ColourToHexString(look.m_textColour), wxT("shape-colour"), stream, data);
    ok = ok && WriteVariantRecord(m_text, wxT("text"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_fontScaling), wxT("font-scaling"), stream, data);
    ok = ok && WriteVariantRecord(saveable, wxT("shape-count"), stream, data);
    ok = ok && WriteVariantEndRecord(stream, data);

    for (wxPinboardShape* shape : m_shapes)
    {
        if (!ok)
            break;
        if (!shape->IsSaveable())
            continue;
        // The class name must be the first record of a note, as ReadShape needs it to create the
        // object that takes the rest. The end record lets a reader that doesn't know the class
        // find the next note.
        ok = WriteVariantRecord(wxString(shape->GetClassInfo()->GetClassName()), wxT("shape-class"), stream, data) &&
             shape->Write(stream, data) && WriteVariantEndRecord(stream, data);
    }
    // The stream is asked too, because the tag and the number at the start were written without a
    // check.
    return ok && stream.IsOk();
}

// Applies one record to the board. False comes only from a damaged image block; unknown names
// answer true, so a board with extra records can still be read.
bool wxPinboardData::ReadBoardRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& data,
                                     long& shapeCount)
{
    wxPinboardVisualProperties& look = m_visualProperties;
    const wxString& name = record.GetName();
    const wxString appDir = PinboardAppDir();
    const wxStoredRecordValue value(record, data);
    if (name == wxT("shape-width"))
        look.m_shapeSize.x = value.Int();
    else if (name == wxT("shape-height"))
        look.m_shapeSize.y = value.Int();
    else if (name == wxT("shape-count"))
        shapeCount = value.Long();
    else if (name == wxT("background-style"))
        look.m_backgroundStyle = value.String();
    else if (name == wxT("shape-background-style"))
        look.m_shapeBackgroundStyle = value.String();
    else if (name == wxT("background-colour"))
        look.m_backgroundColour = HexStringToColour(value.String());
    else if (name == wxT("shape-background-colour"))
        look.m_shapeBackgroundColour = HexStringToColour(value.String());
    else if (name == wxT("shape-colour"))
        look.m_textColour = HexStringToColour(value.String());
    else if (name == wxT("background-filename"))
    {
        // The name is kept even when the picture came from the stream; only the loading from disk
        // is skipped then.
        look.m_backgroundFilename = MakeAbsolutePath(wxNormalisePath(value.String()), appDir);
        if (!m_readBackgroundFromStream)
            wxLoadStyledPictureFromFile(look.m_backgroundFilename, look.m_backgroundStyle,
                                        look.m_backgroundImageBlock, look.m_backgroundBitmap, false);
    }
    else if (name == wxT("background-image"))
    {
        if (!PinboardReadFollowingBlock(look.m_backgroundImageBlock, stream, data))
            return false;
        // Uses the style read so far, so a style record that came after the image would not affect
        // this bitmap.
        wxLoadStyledPictureFromBlock(look.m_backgroundStyle, look.m_backgroundImageBlock, look.m_backgroundBitmap,
                                     false);
        // Set for an empty block as well, so a file name that follows loads nothing then either.
        m_readBackgroundFromStream = true;
    }
    else if (name == wxT("logo-filename"))
        look.m_logoFilename = MakeAbsolutePath(wxNormalisePath(value.String()), appDir);
    else if (name == wxT("logo-image"))
    {
        if (!PinboardReadFollowingBlock(look.m_logoImageBlock, stream, data))
            return false;
        look.MakeLogoBitmapFromBlock();
    }
    else if (name == wxT("shape-background-filename"))
    {
        look.m_shapeBackgroundFilename = MakeAbsolutePath(wxNormalisePath(value.String()), appDir);
        if (!m_readShapeBackgroundFromStream)
            wxLoadStyledPictureFromFile(look.m_shapeBackgroundFilename, look.m_shapeBackgroundStyle,
                                        look.m_shapeBackgroundImageBlock, look.m_shapeBackgroundBitmap, false);
    }
    else if (name == wxT("shape-background-image"))
    {
        if (!PinboardReadFollowingBlock(look.m_shapeBackgroundImageBlock, stream, data))
            return false;
        wxLoadStyledPictureFromBlock(look.m_shapeBackgroundStyle, look.m_shapeBackgroundImageBlock,
                                     look.m_shapeBackgroundBitmap, false);
        m_readShapeBackgroundFromStream = true;
    }
    else if (name == wxT("shape-font"))
        look.m_shapeFont = StringToFont(value.String());
    else if (name == wxT("caption-font"))
        look.m_captionFont = StringToFont(value.String());
    else if (name == wxT("text"))
        m_text = value.String();
    else if (name == wxT("font-scaling"))
        m_fontScaling = value.Int();
    // "property-count" and names this board does not know are read and ignored.
    return true;
}

// Reads one note, from its class record to its end record. A missing class record, a damaged
// record or an early end gives false. A class that can't be created gives true without adding a
// note, so one unknown note doesn't cost the rest of the board.
bool wxPinboardData::ReadShape(wxInputStream& stream, wxDataInputStream& data, bool utf8)
{
    wxVariant record;
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    if (!ReadVariantRecord(record, stream, data, &status) || record.GetName() != wxT("shape-class") ||
        record.GetType() != wxT("string"))
        return false;

    // A class name from a file is looked up first; only a known, creatable note class is created.
    const wxClassInfo* info = wxClassInfo::FindClass(record.GetString());
    // Stays null for a class that is unknown, can't be created by name or is no note. The loop
    // below then reads the records without using them.
    wxPinboardShape* shape = nullptr;
    if (info && info->IsDynamic() && info->IsKindOf(wxCLASSINFO(wxPinboardShape)))
        shape = qmDynamicCast<wxPinboardShape>(info->CreateObject());

    // Records of a class that is no note are skipped up to their end record, so later notes read in step.
    while (ReadVariantRecord(record, stream, data, &status))
        if (shape)
            shape->ReadRecord(record, stream, data, utf8);
    // ReadVariantRecord answers false both at an end record and on failure, and only the status
    // tells them apart. The note joins the board after this test, so a half-read one is deleted
    // and never gets into the list.
    if (status != wxNAMEDVALUE_END || wxIsDataStreamDamaged(data))
    {
        delete shape;
        return false;
    }
    if (shape)
        AddShape(shape);
    return true;
}

// Nothing is rolled back on failure: board values and notes read before the damage stay in the
// object, so a caller that gets false should discard the board.
bool wxPinboardData::Read(wxInputStream& stream, wxDataInputStream& data)
{
    wxString tag;
    double version = 0;
    if (!wxReadDataStreamStringChecked(data, true, tag) || !wxReadExtendedReal(data, version))
        return false;
    const bool utf8 = tag == PinboardStreamTag;
    // Reset for each read, or a picture embedded in an earlier stream would keep this stream's
    // file names from loading.
    m_readBackgroundFromStream = false;
    m_readShapeBackgroundFromStream = false;

    // Stays 0 when the stream has no "shape-count" record, and then no notes are read.
    long shapeCount = 0;
    wxVariant record;
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    while (ReadVariantRecord(record, stream, data, &status))
        if (!ReadBoardRecord(record, stream, data, shapeCount))
            return false;
    if (status != wxNAMEDVALUE_END || wxIsDataStreamDamaged(data))
        return false;
    if (!PinboardShapeCountFits(shapeCount, stream))
    {
        // The count itself was read without error, so the stream is marked here for code that asks
        // the stream and not the return value.
        wxMarkDataStreamDamaged(data);
        return false;
    }
    for (long i = 0; i < shapeCount; ++i)
        if (!ReadShape(stream, data, utf8))
            return false;
    return true;
}

// Keeps the note's own flag and the selection list in step. The note must not be null. Selecting
// twice adds no second entry, and deselecting a note that isn't listed changes only its flag.
void wxPinboardData::SelectShape(wxPinboardShape* shape, bool select)
{
    shape->SetSelected(select);
    if (select)
    {
        if (!m_selection.Contains(shape))
            m_selection.Append(shape);
    }
    else
    {
        const int index = m_selection.IndexOf(shape);
        if (index != wxNOT_FOUND)
        {
            // The list is rebuilt without the note and keeps its order: A, B, C without B becomes
            // A, C.
            wxPinboardShapes kept;
            for (wxPinboardShape* entry : m_selection)
                if (entry != shape)
                    kept.Append(entry);
            m_selection = kept;
        }
    }
}

// Appends to the caller's list without emptying it. With A, B, C selected, B gives B, A, C, while
// an unselected D gives D alone. Null gives the whole selection.
void wxPinboardData::GetShapesToMove(wxPinboardShape* shape, wxPinboardShapes& shapes)
{
    if (shape)
        shapes.Append(shape);
    if (shape && !shape->IsSelected())
        return;
    for (wxPinboardShape* entry : m_selection)
        if (entry != shape)
            shapes.Append(entry);
}

// Compares pointers only and never looks into an entry, since a note that left the board may
// already be deleted. Entries that remain keep their order.
bool wxPinboardData::CheckSelection()
{
    const std::unordered_set<const wxPinboardShape*> onBoard(m_shapes.begin(), m_shapes.end());
    wxPinboardShapes kept;
    bool removed = false;
    for (wxPinboardShape* entry : m_selection)
    {
        if (onBoard.count(entry))
            kept.Append(entry);
        else
            removed = true;
    }
    if (!removed)
        return true;
    m_selection = kept;
    wxLogError(_("Corrected a selection inconsistency."));
    wxLogError(_("Please tell Veltrane support what you did in your last few operations."));
    return false;
}

void wxPinboardData::DeleteSelection()
{
    // All selected notes go into one command, one state each, so a single undo brings them all
    // back. Nothing is removed here; that happens when the command runs. With no selection and no
    // current note, nothing is submitted.
    wxPinboardCommand* command = nullptr;
    if (!m_selection.IsEmpty())
    {
        command = new wxPinboardCommand(_("Delete Notes"), this);
        for (wxPinboardShape* shape : m_selection)
            command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, shape));
    }
    else if (m_currentShape)
        command = new wxPinboardCommand(
            _("Delete Note"), this, new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, m_currentShape));
    if (command)
        wxPinboardSubmit(this, command);
}

// Calls ShowCaption again for notes whose caption is already showing; hidden captions stay hidden.
void wxPinboardData::RefreshCaptions()
{
    for (wxPinboardShape* shape : m_shapes)
        if (shape->IsCaptionShown())
            shape->ShowCaption(true, this);
}

bool wxPinboardData::ApplyLook(bool applyFontAndTextColour, bool applyShapeBackgroundColour, int oldFontScaling,
                               int newFontScaling, wxRichTextStyleSheet* styleSheet)
{
    for (wxPinboardShape* shape : m_shapes)
    {
        if (applyFontAndTextColour)
        {
            shape->SetFont(m_visualProperties.m_shapeFont);
            shape->SetTextColour(m_visualProperties.m_textColour);
            if (auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape))
            {
                if (oldFontScaling != newFontScaling)
                {
                    // Passes the difference, because the buffer's sizes already include the old
                    // scaling: from 2 to 5 the sizes are adjusted by 3. The caller must therefore
                    // give the scaling the notes really have now.
                    AdjustBufferFontSizes(note->GetBuffer(), newFontScaling - oldFontScaling);
                    // Applied after the sizes were adjusted, and only when the scaling changed.
                    if (styleSheet)
                        wxAutomaticStylesHelper(&note->GetBuffer()).ApplyStyleSheet(styleSheet);
                }
                // The buffer was changed directly, so the note has to store its content again and
                // drop its old layout.
                note->StoreContent();
                note->InvalidateLayout();
            }
        }
        if (applyShapeBackgroundColour)
            shape->SetBackgroundColour(m_visualProperties.m_shapeBackgroundColour);
    }
    m_fontScaling = newFontScaling;
    return true;
}

bool wxPinboardData::ApplyStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    // No style sheet counts as success and leaves the notes alone.
    if (!styleSheet)
        return true;
    for (wxPinboardShape* shape : m_shapes)
        if (auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape))
        {
            wxAutomaticStylesHelper(&note->GetBuffer()).ApplyStyleSheet(styleSheet);
            note->InvalidateLayout();
        }
    return true;
}

// deleteOld alone decides whether the old processor is deleted; the ownership flag isn't
// consulted. Pass true only if nobody else owns the old one, and with false the caller must take
// care of it, even if the board owned it.
void wxPinboardData::SetCommandProcessor(wxCommandProcessor* processor, bool deleteOld)
{
    // Installing the processor already in place must not delete it.
    if (deleteOld && m_commandProcessor != processor)
        delete m_commandProcessor;
    m_commandProcessor = processor;
    m_ownsCommandProcessor = false;
}

void wxPinboardData::SetOwnCommandProcessor(wxCommandProcessor* processor, bool deleteOld)
{
    SetCommandProcessor(processor, deleteOld);
    // Must follow the call above, which clears the flag.
    m_ownsCommandProcessor = true;
}

// ---- Clipboard ----

void wxPinboardClipboard::StartCopy()
{
    Clear();
    m_copyTime = wxGetUTCTimeMillis();
}

// The time is in UTC, so a change of time zone or to summer time doesn't upset the comparison with
// other clipboards.
void wxPinboardClipboard::StampCopyTime()
{
    m_copyTime = wxGetUTCTimeMillis();
}

// Takes every note of the board, selected or not. The clipboard gets clones, so later edits on the
// board don't reach it.
void wxPinboardClipboard::CopyShapes(wxPinboardData* board)
{
    StartCopy();
    for (wxPinboardShape* shape : board->GetShapes())
        Append(shape->Clone());
}

// StartCopy clears the list first, so the note must not be one that the clipboard itself holds.
void wxPinboardClipboard::CopyShape(wxPinboardShape* shape)
{
    StartCopy();
    Append(shape->Clone());
}

// ---- Ending edits around commands ----

void wxPinboardEndEdits(wxPinboardData* board)
{
    if (board && board->GetCtrl())
        board->GetCtrl()->EndEdits();
}

// Takes over the command in every case: it is deleted here when there is no processor, and
// otherwise the processor keeps it or deletes it if it fails. The caller must not use the pointer
// afterwards.
bool wxPinboardSubmit(wxPinboardData* board, wxCommand* command)
{
    wxPinboardEndEdits(board);
    if (!board || !board->GetCommandProcessor())
    {
        delete command;
        return false;
    }
    return board->GetCommandProcessor()->Submit(command);
}

// If ending an open edit records a command, that command is the newest and is the one undone.
// False means there was no board, no processor or nothing to undo.
bool wxPinboardUndo(wxPinboardData* board)
{
    wxPinboardEndEdits(board);
    return board && board->GetCommandProcessor() && board->GetCommandProcessor()->Undo();
}

// A command recorded by ending an open edit discards the commands waiting to be redone, so the
// answer is then false.
bool wxPinboardRedo(wxPinboardData* board)
{
    wxPinboardEndEdits(board);
    return board && board->GetCommandProcessor() && board->GetCommandProcessor()->Redo();
}
