// A short-lived hashed index of one style sheet's styles by kind and name, for passes over a whole document
// that look styles up once per object. Build one over a sheet at the start of an operation, add, rename and
// remove styles through it so that sheet and index stay in step, and drop it at the end. Changes made to the
// sheet directly are seen only after Refresh.
//
// Keys are "Paragraph:", "Character:" or "List:" followed by the name, compared exactly. Only the sheet's own
// styles are indexed, not the sheets chained behind it; the recurse flags are kept for the sheet's call form
// and have no effect.
#pragma once

#include "richtext/sheetlists.h"

#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextAttr;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCharacterStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextListStyleDefinition;

WX_DECLARE_STRING_HASH_MAP(wxRichTextStyleDefinition*, wxRichTextStyleDefinitionMap);

class wxRichTextFastStyleSheet : public wxObject
{
public:
    explicit wxRichTextFastStyleSheet(wxRichTextStyleSheet* sheet = nullptr);
    ~wxRichTextFastStyleSheet() override;

    wxRichTextParagraphStyleDefinition* FindParagraphStyle(const wxString& name, bool recurse = true) const;
    wxRichTextCharacterStyleDefinition* FindCharacterStyle(const wxString& name, bool recurse = true) const;
    wxRichTextListStyleDefinition* FindListStyle(const wxString& name, bool recurse = true) const;
    // Paragraph, then character, then list; no kind check.
    wxRichTextStyleDefinition* FindStyle(const wxString& name, bool recurse = true) const;

    // Index the definition when its key is free, then hand it to the sheet unless the sheet (with its chained
    // sheets) already resolves the name; then the definition stays the caller's. Always true.
    bool AddParagraphStyle(wxRichTextParagraphStyleDefinition* def);
    bool AddCharacterStyle(wxRichTextCharacterStyleDefinition* def);
    bool AddListStyle(wxRichTextListStyleDefinition* def);
    // Indexes under the key of its kind when free, then the sheet's own AddStyle.
    bool AddStyle(wxRichTextStyleDefinition* def);

    // The definition's own name and the sheet are not changed.
    void RenameParagraphStyle(wxRichTextStyleDefinition* def, const wxString& oldName, const wxString& newName);
    void RenameCharacterStyle(wxRichTextStyleDefinition* def, const wxString& oldName, const wxString& newName);

    // Whether the sheet held the definition; the sheet deletes it when deleteStyle is set.
    bool RemoveParagraphStyle(wxRichTextStyleDefinition* def, bool deleteStyle = false);
    bool RemoveCharacterStyle(wxRichTextStyleDefinition* def, bool deleteStyle = false);
    bool RemoveListStyle(wxRichTextStyleDefinition* def, bool deleteStyle = false);
    // By kind, without deleting.
    bool RemoveStyle(wxRichTextStyleDefinition* def);

    // Empties the index and forgets the sheet.
    void Clear();
    // Indexes the sheet again, when there is one.
    void Refresh();
    void SetStyleSheet(wxRichTextStyleSheet* sheet);
    wxRichTextStyleSheet* GetStyleSheet() const { return m_sheet; }

    // The definition's style over its chain of bases (resolved among styles of its own kind), from the most
    // basic; a name met twice ends the chain.
    wxRichTextAttr GetStyleMergedWithBase(wxRichTextStyleDefinition* def) const;

    size_t GetCharacterStyleCount() const;
    size_t GetParagraphStyleCount() const;
    size_t GetListStyleCount() const;
    wxRichTextCharacterStyleDefinition* GetCharacterStyle(size_t n) const;
    wxRichTextParagraphStyleDefinition* GetParagraphStyle(size_t n) const;
    wxRichTextListStyleDefinition* GetListStyle(size_t n) const;

private:
    void BuildIndex();
    wxRichTextStyleDefinition* Lookup(const wxString& key) const;
    void IndexIfFree(const wxString& key, wxRichTextStyleDefinition* def);

    wxRichTextStyleDefinitionMap* m_map;
    wxRichTextStyleSheet* m_sheet = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxRichTextFastStyleSheet);
};


// The definition of that kind and name in the sheet or the sheets chained behind it. (wxWidgets 3.2's own
// recursive lookup searches the first sheet's list again in each chained sheet, so it never finds a style
// that only a chained sheet holds.)
wxRichTextStyleDefinition* FindStyleOfKindInChain(const wxRichTextStyleSheet* sheet, int kind, const wxString& name);

// 0 for any other kind number.
size_t GetStyleCountByKind(const wxRichTextStyleSheet* sheet, int kind);
// Null for any other kind number or an index outside the list.
wxRichTextStyleDefinition* GetStyleByKind(const wxRichTextStyleSheet* sheet, int kind, size_t index);

// A position in a walk over a sheet's three style lists. Next moves to the following style, kind by kind
// (paragraph, character, list).
class wxRichTextStyleCursor
{
public:
    explicit wxRichTextStyleCursor(wxRichTextStyleSheet* sheet = nullptr, int options = 0)
        : m_sheet(sheet), m_options(options) {}

    // False without a sheet; otherwise back to the first position with the options given.
    bool Reset(int options = 0);
    // The style at the cursor, moving on to the next one; null at the end.
    wxRichTextStyleDefinition* Next();

    wxRichTextStyleSheet* GetStyleSheet() const { return m_sheet; }
    int GetKind() const { return m_kind; }
    size_t GetPosition() const { return m_position; }
    bool IsFreshStart() const { return m_fresh; }
    int GetOptions() const { return m_options; }

private:
    wxRichTextStyleSheet* m_sheet;
    int m_kind = 0;
    size_t m_position = 0;
    bool m_fresh = true;
    int m_options;
};
