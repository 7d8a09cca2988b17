// Reading and writing the records of the outline project file, shared by the document records and the
// sheet, level, track and card records.
//
// Records are read in the form the file asks for: the binary named-value stream for files below version
// 2, else the typed one. A block is read up to its end record; a record that cannot be read ends the read
// with false, so a cut or garbled file is never taken for a whole, smaller one. Counts taken from the file
// are checked against the bytes that remain before anything is made for them.
#pragma once

#include "foundation/text/compacttext.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/stream.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class qmProjectRecord;

// The card ids met while reading, to keep them unique. Ids are small numbers counted up from one as
// cards are made: those sit in a bit each, in card order, instead of a node of a hash set allocated per
// card and looked up all over memory; others (a hand-edited or damaged file) in a set.
class qmCardIdSet
{
public:
    // True when the id was not in the set yet (it is now).
    bool Insert(int id)
    {
        if (id >= 0 && id < kDenseIds)
        {
            const size_t at = static_cast<size_t>(id);
            if (at >= m_dense.size())
                m_dense.resize(std::max(at + 1, m_dense.size() * 2));
            if (m_dense[at])
                return false;
            m_dense[at] = true;
            return true;
        }
        return m_sparse.insert(id).second;
    }

private:
    static constexpr int kDenseIds = 1 << 24;
    std::vector<bool> m_dense;
    std::unordered_set<int> m_sparse;
};

// What a document keeps while a project file is read into it.
class qmProjectFileReading
{
public:
    qmProjectFileReading(bool binary, bool codePage) : m_binary(binary), m_codePage(codePage) {}

    bool IsBinary() const { return m_binary; }
    bool GetCodePage() const { return m_codePage; }
    // Card ids read so far, over every sheet, level and pocket, so that ids stay unique per document.
    qmCardIdSet& GetCardIds() { return m_cardIds; }

private:
    bool m_binary;
    bool m_codePage;
    qmCardIdSet m_cardIds;
};

// Reads the records of one block and hands each to take(record).
class qmProjectRecordReader
{
public:
    qmProjectRecordReader(wxInputStream& stream, wxDataInputStream& dataStream, bool binary, bool codePage);
    ~qmProjectRecordReader();

    // One record; false at the end record (status wxNAMEDVALUE_END) or when it could not be read.
    bool ReadRecord(wxVariant& record, wxNamedValueRead& status);
    bool ReadRecord(qmProjectRecord& record, wxNamedValueRead& status);

    // The records up to the end record; false when the block broke off or take answered false (damage).
    template <typename Take>
    bool ReadBlock(Take take)
    {
        for (;;)
        {
            wxVariant record;
            wxNamedValueRead status = wxNAMEDVALUE_RECORD;
            if (!ReadRecord(record, status))
                return status == wxNAMEDVALUE_END;
            if (!take(record))
                return false;
        }
    }

    // The records up to the end record as take(qmProjectRecord&) gets them: plain text and numbers come
    // without a variant around them, and a text can be handed over to where it is kept without a copy.
    // For readers of many records, such as the cards; the same checks and the same outcome as ReadBlock.
    // utf8Names (ended by a null): a record of one of these names holding text comes as its UTF-8 bytes
    // where it can (TakeUtf8).
    template <typename Take>
    bool ReadFields(Take take, const char* const* utf8Names = nullptr);

    // Whether count blocks can follow in the bytes that remain (each needs at least its end record); a
    // negative count never fits. A stream whose length is unknown only rules out negative counts.
    bool CountFits(long count) const;

    wxInputStream& GetStream() { return m_stream; }
    wxDataInputStream& GetDataStream() { return m_dataStream; }
    // The data stream that decodes the binary-form records (records of older files, the style sheet): the
    // UTF-8 one, or for files of the older tags one that decodes the Windows code page.
    wxDataInputStream& GetBinaryDataStream() { return m_codePageData ? *m_codePageData : m_dataStream; }
    bool IsBinary() const { return m_binary; }
    bool GetCodePage() const { return m_codePage; }

private:
    wxInputStream& m_stream;
    wxDataInputStream& m_dataStream;
    bool m_binary;
    bool m_codePage;
    std::unique_ptr<wxDataInputStream> m_codePageData;
};

// One record read by qmProjectRecordReader::ReadFields. Its value is read in the same ways as the
// qmProjectRecord... functions below read a record's variant.
class qmProjectRecord
{
public:
    // Whether the record has the name given (an ASCII literal).
    // Names are literals, whose length is known here: a card's every record was compared with a chain of
    // names, a quarter of the work of opening an outline, and most records differ from a name in length.
    template <size_t N>
    bool Is(const char (&name)[N]) const
    {
        return m_record.name.size() == N - 1 && std::memcmp(m_record.name.data(), name, N - 1) == 0;
    }
    // The name, decoded (for the rare reader that needs more than a comparison).
    wxString GetName() const;

    bool GetLong(long& value) const;
    bool GetBool() const;
    // The value as text; a text value is handed over, so the record holds it no more.
    wxString TakeString();
    void TakeString(wxString& into);
    // A text read as its UTF-8 bytes (the name the reader asked so for, and bytes that are UTF-8 of
    // characters): handed over, true; false for any other record.
    bool TakeUtf8(std::string& into);
    wxArrayString TakeList();
    // The value as a variant, as ReadBlock would have given it.
    wxVariant GetVariant() const;

    wxTypedRecord& GetRecord() { return m_record; }

private:
    wxTypedRecord m_record;
};

// The record's value as a 32-bit number (a long, or a text of digits), or false.
bool qmProjectRecordLong(const wxVariant& record, long& value);
// The record's value as text ("" for a null value).
wxString qmProjectRecordString(const wxVariant& record);
bool qmProjectRecordBool(const wxVariant& record);
// The names of a "|" list; an empty text gives none.
wxArrayString qmProjectRecordList(const wxVariant& record);

template <typename Take>
bool qmProjectRecordReader::ReadFields(Take take, const char* const* utf8Names)
{
    qmProjectRecord record;
    record.GetRecord().utf8Names = utf8Names;
    for (;;)
    {
        wxNamedValueRead status = wxNAMEDVALUE_RECORD;
        if (!ReadRecord(record, status))
            return status == wxNAMEDVALUE_END;
        if (!take(record))
            return false;
    }
}

// Writes records and blocks, remembering the first failure.
class qmProjectRecordWriter
{
public:
    qmProjectRecordWriter(wxOutputStream& stream, wxDataOutputStream& dataStream)
        : m_stream(stream), m_dataStream(dataStream)
    {
    }

    // Record names are ASCII literals: taken as such, not through the locale's converter.
    template <typename Value>
    qmProjectRecordWriter& Write(const char* name, const Value& value)
    {
        if (m_ok && !WriteVariantRecord(value, wxString::FromAscii(name), m_stream, m_dataStream))
            m_ok = false;
        return *this;
    }
    qmProjectRecordWriter& WriteString(const char* name, const wxString& value) { return Write(name, value); }
    qmProjectRecordWriter& WriteText(const char* name, const qmCompactText& text)
    {
        const std::string* utf8 = text.GetUtf8();
        if (!utf8)
            return WriteString(name, text.Get());
        if (m_ok && !wxWriteStringVariantUtf8(*utf8, wxString::FromAscii(name), m_stream, m_dataStream))
            m_ok = false;
        return *this;
    }
    qmProjectRecordWriter& WriteList(const char* name, const wxArrayString& names);
    qmProjectRecordWriter& End();
    // Records another part's result (false marks the whole write failed).
    qmProjectRecordWriter& Check(bool ok)
    {
        m_ok = m_ok && ok;
        return *this;
    }
    bool IsOk() const { return m_ok && m_stream.IsOk(); }

    wxOutputStream& GetStream() { return m_stream; }
    wxDataOutputStream& GetDataStream() { return m_dataStream; }

private:
    wxOutputStream& m_stream;
    wxDataOutputStream& m_dataStream;
    bool m_ok = true;
};

// Card columns at or beyond this are beyond every card (and would make the column count grow without end).
constexpr long qmPROJECT_MAX_COLUMN = 100000;
