/*
 * A project's text and picture notes are held here as a list of titled, typed variants, with calls
 * to edit, search, compare, merge, store and load them. A note's title is the name of its variant,
 * so code that replaces the value has to carry the title over. The list owns its notes and deletes
 * them itself. Callers reach a note by position, and lookups by title or id first turn their key
 * into one, with -1 for no match. A stored note is a run of named records closed by an end record;
 * reading gathers a whole run into a block of fields before a note is made from it.
 */
#include "outline/model/notes.h"

#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/paths.h"
#include "foundation/files/appfunctions.h"
#include "foundation/text/stringlists.h"
#include "images/imageblock.h"
#include "outline/model/projectrecords.h"
#include "values/clonablevariant.h"
#include "values/picturevariant.h"
#include "values/typedstream.h"

#include <wx/utils.h>
#include <wx/image.h>

#include <climits>
#include <unordered_set>

// Both classes get runtime type information only; with this macro wxWidgets cannot create either
// one by class name.
wxIMPLEMENT_CLASS(qmNote, wxObject);
wxIMPLEMENT_CLASS(qmNotes, wxObject);

namespace
{
// Icons are answered before the general lookup, and a type for which that lookup has no extension
// falls back to png, so a picture file name never ends in a bare dot.
wxString NotesPictureExtension(int imageType)
{
    if (imageType == wxBITMAP_TYPE_ICO)
        return "ico";
    wxString extension = GetExtensionForImageType(imageType);
    return extension.empty() ? wxString("png") : extension;
}

// The fields of one stored note block, with the defaults a block starts from.
struct NotesBlockFields
{
    wxVariant value;
    long kind = qmNOTE_KIND_TEXT;
    // A block without an id record keeps -1, which AddNote takes as a request for a fresh id.
    long id = -1;
    long zoom = -1;
    long width = 0;
    long height = 0;
    long cursorPosition = 0;
    wxString title;
    wxArrayString autoParagraphStyles;
    wxArrayString autoCharacterStyles;

    // False for a numeric field that holds no number (a damaged block): the toolkit asserts when such a
    // value is read as a number.
    bool Take(const wxVariant& record)
    {
        const wxString& name = record.GetName();
        const auto number = [&record](long& field) { return qmProjectRecordLong(record, field); };
        if (name == wxS("value"))
            value = record;
        else if (name == wxS("type"))
            return number(kind);
        else if (name == wxS("id"))
            return number(id);
        else if (name == wxS("title"))
            title = record.GetString();
        else if (name == wxS("zoom"))
            return number(zoom);
        else if (name == wxS("width"))
            return number(width);
        else if (name == wxS("height"))
            return number(height);
        else if (name == wxS("cursor-position"))
            return number(cursorPosition);
        else if (name == wxS("auto-paragraph-styles"))
            autoParagraphStyles = StringToArray(record.GetString(), "|");
        else if (name == wxS("auto-character-styles"))
            autoCharacterStyles = StringToArray(record.GetString(), "|");
        // A record with an unknown name is passed over without an error, so a block with extra
        // fields still loads.
        return true;
    }

    // The note the block describes, or null for a kind that is neither text nor picture.
    qmNote* MakeNote()
    {
        // The value arrives under its record name "value". The title can come before or after it
        // in the block, so it is put on only now, when all records are in.
        value.SetName(title);
        if (kind != qmNOTE_KIND_TEXT && kind != qmNOTE_KIND_IMAGE)
            return nullptr;
        // The caller takes ownership of the new note. Only the fields that suit its kind are
        // passed on below: styles and cursor for text, zoom and size for a picture.
        qmNote* note = new qmNote(value, static_cast<int>(kind));
        note->SetId(static_cast<int>(id));
        if (kind == qmNOTE_KIND_TEXT)
        {
            note->SetAutoParagraphStyles(autoParagraphStyles);
            note->SetAutoCharacterStyles(autoCharacterStyles);
            note->SetCursorPosition(static_cast<int>(cursorPosition));
        }
        else
        {
            note->SetZoom(static_cast<int>(zoom));
            note->SetWidth(static_cast<int>(width));
            note->SetHeight(static_cast<int>(height));
        }
        return note;
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// qmNote

qmNote::qmNote(const wxString& title, const wxString& text) : m_value(text, title)
{
    Init();
}

qmNote::qmNote(const wxVariant& value, int kind) : m_value(value)
{
    Init();
    m_kind = kind;
}

// Init runs first because Assign leaves the id alone: a copy starts with id -1 until whoever puts
// it in a list numbers it.
qmNote::qmNote(const qmNote& note) : wxObject()
{
    Init();
    Assign(note);
}

void qmNote::Init()
{
    m_kind = qmNOTE_KIND_TEXT;
    m_zoom = -1;
    m_id = -1;
    m_cursorPosition = 0;
}

// The id is deliberately not among the copied fields, as it belongs to a note's place in one list.
// Assigning a note to itself does nothing.
void qmNote::Assign(const qmNote& note)
{
    if (&note == this)
        return;
    m_value = note.m_value;
    m_kind = note.m_kind;
    m_cursorPosition = note.m_cursorPosition;
    m_zoom = note.m_zoom;
    m_width = note.m_width;
    m_height = note.m_height;
    m_bitmap = note.m_bitmap;
}

wxString qmNote::GetText() const
{
    return m_value.IsNull() ? wxString() : m_value.MakeString();
}

void qmNote::SetText(const wxString& text)
{
    m_kind = qmNOTE_KIND_TEXT;
    SetValue(wxVariant(text));
}

// Assigning a variant also takes over its name, which would lose the title. The old title is
// therefore saved first and put back, whatever name the new value came with.
void qmNote::SetValue(const wxVariant& value)
{
    const wxString title = GetTitle();
    m_value = value;
    m_value.SetName(title);
}

// The block belongs to the note's picture value, so the pointer must not be deleted or kept past a
// change of that value. Null for a text note or a value that holds no picture.
wxImageBlock* qmNote::GetImageBlock() const
{
    if (m_kind != qmNOTE_KIND_IMAGE)
        return nullptr;
    wxPictureVariantData* data = wxGetPictureVariantData(m_value);
    return data ? &data->GetImageBlock() : nullptr;
}

// A picture note can exist with no picture in it yet, so the block itself must also be valid.
bool qmNote::HasImageData() const
{
    const wxImageBlock* block = GetImageBlock();
    return block && block->Ok();
}

// The title is handed to the new picture value, since the value that carried it until now is
// replaced as a whole.
void qmNote::SetImage(const wxImage& image)
{
    wxVariant value;
    wxMakePictureVariantFromImage(value, image, GetTitle(), wxBITMAP_TYPE_JPEG);
    m_value = value;
}

void qmNote::SetEmptyImage()
{
    wxVariant value;
    wxMakeEmptyPictureVariant(value, GetTitle());
    m_value = value;
}

// The id does not count, so a copy renumbered by its list can still equal its source. Two null
// values are equal, and a null one never equals a set one.
bool qmNote::IsEqual(const qmNote& note) const
{
    if (m_kind != note.m_kind || m_cursorPosition != note.m_cursorPosition || m_zoom != note.m_zoom ||
        m_width != note.m_width || m_height != note.m_height)
        return false;
    if (m_value.IsNull() || note.m_value.IsNull())
        return m_value.IsNull() == note.m_value.IsNull();
    // The types are compared first because the toolkit's Eq expects data of its own type.
    return m_value.GetType() == note.m_value.GetType() && m_value.GetData()->Eq(*note.m_value.GetData());
}

// ---------------------------------------------------------------------------------------------------
// qmNotes

void qmNotes::Clear()
{
    // The list holds plain pointers and does not free what they point to, so the notes are deleted
    // before the nodes are dropped.
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmNote*>(node->GetData());
    m_notes.Clear();
}

// Takes ownership of the note, which must not be null, and returns its position, not its id. An id
// already set is kept, as when notes are loaded.
int qmNotes::AddNote(qmNote* note)
{
    if (note->GetId() == -1)
        note->SetId(NextNoteId());
    m_notes.Append(note);
    return GetCount() - 1;
}

int qmNotes::NextNoteId() const
{
    // Starting from 0 keeps unnumbered notes (-1) from counting: an empty list gives 1, and ids 3,
    // -1 and 7 give 8.
    int largest = 0;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
        largest = wxMax(largest, static_cast<qmNote*>(node->GetData())->GetId());
    if (largest < INT_MAX)
        return largest + 1;
    // A stored id at the top of the range leaves no room above it: the smallest free positive id serves.
    std::unordered_set<int> used;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
        used.insert(static_cast<qmNote*>(node->GetData())->GetId());
    // With ids 1, 2 and INT_MAX the search stops at 3. It must end, because the list holds far
    // fewer notes than there are positive ids.
    int id = 1;
    while (used.count(id))
        id++;
    return id;
}

// Titles act as keys here: a note with the same title gets the new value and keeps its position
// and id, and only an unknown title appends a note. The adding methods below all go through this,
// so adding twice under one title leaves one note.
int qmNotes::SetNote(const wxVariant& value, int kind)
{
    const int index = FindNoteIndexByTitle(value.GetName());
    if (index == -1)
    {
        m_notes.Append(new qmNote(value, kind));
        return GetCount() - 1;
    }
    GetNote(index)->SetValue(value);
    return index;
}

int qmNotes::AddTextNote(const wxString& title, const wxString& text)
{
    return SetNote(wxVariant(text, title), qmNOTE_KIND_TEXT);
}

int qmNotes::AddImageNoteFromImage(const wxString& title, const wxImage& image)
{
    wxVariant value;
    wxMakePictureVariantFromImage(value, image, title, wxBITMAP_TYPE_JPEG);
    return SetNote(value, qmNOTE_KIND_IMAGE);
}

int qmNotes::AddImageNoteFromBlock(const wxString& title, const wxImageBlock& block)
{
    wxVariant value;
    wxMakePictureVariant(value, block, title);
    return SetNote(value, qmNOTE_KIND_IMAGE);
}

int qmNotes::AddImageNote(const wxString& title)
{
    wxVariant value;
    wxMakeEmptyPictureVariant(value, title);
    return SetNote(value, qmNOTE_KIND_IMAGE);
}

// The range check lets callers pass on a failed lookup's -1 and get null. Each call walks the list
// to the position, so loops over all notes follow the nodes instead.
qmNote* qmNotes::GetNote(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<qmNote*>(m_notes.Item(index)->GetData());
}

bool qmNotes::DeleteNote(int index)
{
    qmNote* note = GetNote(index);
    if (!note)
        return false;
    // This only unlinks the node; the note itself is freed on the next line. Later notes move down
    // one position, so positions saved earlier no longer hold.
    m_notes.DeleteObject(note);
    delete note;
    return true;
}

bool qmNotes::DeleteNoteByTitle(const wxString& title)
{
    return DeleteNote(FindNoteIndexByTitle(title));
}

int qmNotes::FindNoteIndexById(int id) const
{
    int i = 0;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext(), i++)
        if (static_cast<qmNote*>(node->GetData())->GetId() == id)
            return i;
    return -1;
}

// The comparison is exact, case included, and the first of several notes with the same title wins.
int qmNotes::FindNoteIndexByTitle(const wxString& title) const
{
    int i = 0;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext(), i++)
        if (static_cast<qmNote*>(node->GetData())->GetTitle() == title)
            return i;
    return -1;
}

int qmNotes::GetNoteKind(int index) const
{
    const qmNote* note = GetNote(index);
    // 0 stands for no such note.
    return note ? note->GetKind() : 0;
}

int qmNotes::GetNoteKindByTitle(const wxString& title) const
{
    return GetNoteKind(FindNoteIndexByTitle(title));
}

wxString qmNotes::GetNoteText(int index) const
{
    const qmNote* note = GetNote(index);
    // A picture note gives an empty string, not a text form of its picture.
    return note && note->GetKind() == qmNOTE_KIND_TEXT ? note->GetText() : wxString();
}

void qmNotes::SetNoteText(int index, const wxString& text)
{
    qmNote* note = GetNote(index);
    if (note && note->GetKind() == qmNOTE_KIND_TEXT)
        note->SetText(text);
}

wxVariant qmNotes::GetNoteValue(int index) const
{
    const qmNote* note = GetNote(index);
    return note ? note->GetValue() : wxVariant();
}

wxString qmNotes::GetNoteTitle(int index) const
{
    const qmNote* note = GetNote(index);
    return note ? note->GetTitle() : wxString();
}

void qmNotes::SetNoteTitle(int index, const wxString& title)
{
    if (qmNote* note = GetNote(index))
        note->SetTitle(title);
}

wxArrayString qmNotes::GetNoteTitles() const
{
    wxArrayString titles;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
        titles.Add(static_cast<qmNote*>(node->GetData())->GetTitle());
    return titles;
}

// The picture is loaded from its stored block on demand, hence no const. The result points into
// the note's own data: the caller must not delete it, and it is null when there is no picture or
// it fails to load.
wxImage* qmNotes::GetNoteImage(int index)
{
    qmNote* note = GetNote(index);
    if (!note || note->GetKind() != qmNOTE_KIND_IMAGE)
        return nullptr;
    wxPictureVariantData* data = wxGetPictureVariantData(note->GetValue());
    if (!data || !data->GetImageBlock().Ok() || !data->LoadImage())
        return nullptr;
    return data->GetImage().IsOk() ? &data->GetImage() : nullptr;
}

void qmNotes::SetNoteImage(int index, const wxImage& image)
{
    qmNote* note = GetNote(index);
    if (!note || note->GetKind() != qmNOTE_KIND_IMAGE || !wxGetPictureVariantData(note->GetValue()))
        return;
    // Copies of a list share their values until one of them changes.
    wxVariantAllocExclusive(note->GetValue());
    // The data is fetched again after the step above, which may have given the note its own copy;
    // a pointer taken earlier could still lead to the shared one.
    wxGetPictureVariantData(note->GetValue())->SetImage(image, wxBITMAP_TYPE_JPEG);
}

// Returns the first note that matches by title or text; picture notes can match by title only.
int qmNotes::FindNoteContainingText(const wxString& text, bool wholeWords, bool matchCase) const
{
    int i = 0;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext(), i++)
    {
        const qmNote* note = static_cast<qmNote*>(node->GetData());
        if (FindTextInString(note->GetTitle(), text, wholeWords, matchCase))
            return i;
        // The markup is stripped first, so a search does not hit tag or attribute names in the
        // stored rich text.
        if (note->GetKind() == qmNOTE_KIND_TEXT &&
            FindTextInString(RichTextXmlToPlainText(note->GetText()), text, wholeWords, matchCase))
            return i;
    }
    return -1;
}

bool qmNotes::HasTextContent() const
{
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
    {
        const qmNote* note = static_cast<qmNote*>(node->GetData());
        if (note->GetKind() == qmNOTE_KIND_TEXT && !note->GetText().empty())
            return true;
    }
    return false;
}

bool qmNotes::HasImageContent() const
{
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
        if (static_cast<qmNote*>(node->GetData())->HasImageData())
            return true;
    return false;
}

// Replaces the whole list with deep-copied notes numbered from 1 in list order: source ids 7 and 3
// become 1 and 2. Copying a list onto itself must stop early, or Clear would delete the source.
void qmNotes::Copy(const qmNotes& notes)
{
    if (&notes == this)
        return;
    Clear();
    int id = 1;
    for (wxList::compatibility_iterator node = notes.m_notes.GetFirst(); node; node = node->GetNext())
    {
        qmNote* copy = new qmNote(*static_cast<qmNote*>(node->GetData()));
        copy->SetId(id++);
        m_notes.Append(copy);
    }
}

// A title already present wins over the incoming note, also when it was added a moment ago from
// the same source. Added copies carry id -1, so AddNote numbers them after the ids in this list.
void qmNotes::Merge(const qmNotes& notes)
{
    for (wxList::compatibility_iterator node = notes.m_notes.GetFirst(); node; node = node->GetNext())
    {
        const qmNote* note = static_cast<qmNote*>(node->GetData());
        if (!HasNote(note->GetTitle()))
            AddNote(new qmNote(*note));
    }
}

// Order matters, as notes are compared pair by pair. The equal counts checked first keep the
// second iterator from running out.
bool qmNotes::IsEqual(const qmNotes& notes) const
{
    if (GetCount() != notes.GetCount())
        return false;
    wxList::compatibility_iterator mine = m_notes.GetFirst();
    for (wxList::compatibility_iterator theirs = notes.m_notes.GetFirst(); theirs;
         theirs = theirs->GetNext(), mine = mine->GetNext())
        if (!static_cast<qmNote*>(mine->GetData())->IsEqual(*static_cast<qmNote*>(theirs->GetData())))
            return false;
    return true;
}

bool qmNotes::WriteNotes(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    bool ok = true;
    for (wxList::compatibility_iterator node = m_notes.GetFirst(); node; node = node->GetNext())
    {
        const qmNote* note = static_cast<qmNote*>(node->GetData());
        // A null value is stored as an empty string, so the block still has a value record. The
        // renaming below touches this copy only and leaves the note's title alone.
        wxVariant value = note->GetValue().IsNull() ? wxVariant(wxString()) : note->GetValue();
        value.SetName("value");
        // The write stands left of the && so that it runs even after an earlier failure; ok then
        // stays false to the end.
        ok = WriteVariantRecord(value, stream, dataStream) && ok;
        ok = WriteVariantRecord(static_cast<long>(note->GetKind()), "type", stream, dataStream) && ok;
        ok = WriteVariantRecord(static_cast<long>(note->GetId()), "id", stream, dataStream) && ok;
        ok = WriteVariantRecord(note->GetTitle(), "title", stream, dataStream) && ok;
        ok = WriteVariantRecord(static_cast<long>(note->GetZoom()), "zoom", stream, dataStream) && ok;
        ok = WriteVariantRecord(static_cast<long>(note->GetWidth()), "width", stream, dataStream) && ok;
        ok = WriteVariantRecord(static_cast<long>(note->GetHeight()), "height", stream, dataStream) && ok;
        ok = WriteVariantRecord(static_cast<long>(note->GetCursorPosition()), "cursor-position", stream,
                                dataStream) && ok;
        ok = WriteVariantRecord(JoinStrings(note->GetAutoParagraphStyles(), "|"), "auto-paragraph-styles", stream,
                                dataStream) && ok;
        ok = WriteVariantRecord(JoinStrings(note->GetAutoCharacterStyles(), "|"), "auto-character-styles", stream,
                                dataStream) && ok;
        // The end record closes the block; ReadNotes relies on it to tell where the next note
        // starts.
        ok = WriteVariantEndRecord(stream, dataStream) && ok;
    }
    return ok;
}

// Adds to the notes already in the list and does not clear it. On a damaged block it stops with
// false, and the notes read before it stay.
bool qmNotes::ReadNotes(wxInputStream& stream, wxDataInputStream& dataStream, int count)
{
    for (int i = 0; i < count; i++)
    {
        NotesBlockFields fields;
        for (;;)
        {
            wxVariant record;
            wxNamedValueRead status = wxNAMEDVALUE_RECORD;
            if (ReadVariantRecord(record, stream, dataStream, &status))
            {
                if (!fields.Take(record))
                    return false;
                continue;
            }
            // A failed read is normal only at the end record. Any other status means the stream
            // broke off or could not be read inside a block.
            if (status != wxNAMEDVALUE_END)
                return false;
            break;
        }
        // A block of unknown kind is dropped, but its records have all been consumed by now, so
        // the next block is read from its proper start.
        if (qmNote* note = fields.MakeNote())
            AddNote(note);
    }
    return true;
}

wxString qmNotes::MakeImageFileName(int index, const wxString& prefix, const wxString& folder) const
{
    const qmNote* note = GetNote(index);
    if (!note || !note->HasImageData())
        return wxString();
    // The number is the note's position plus one, counting text notes too: a picture at position 2
    // with no prefix becomes Image-3, so numbers can have gaps.
    const wxString base = (prefix.empty() ? wxString("Image") : prefix) + wxString::Format("-%d", index + 1);
    // The block cannot be null here, since HasImageData has already found it valid.
    const wxString name = base + "." + NotesPictureExtension(note->GetImageBlock()->GetImageType());
    return folder.empty() ? name : wxJoinPath(wxNormalisePath(folder), name);
}
