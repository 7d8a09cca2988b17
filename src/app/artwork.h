// The small toolbar pictures every tool shares, found by their artwork ids, and the art provider that
// gives the toolkit's HTML help viewer the program's own pictures.
//
// Contract: the application fills its one list at start-up, before any tool window is built, and
// clears it at shut-down; while it is empty every look-up gives the null bitmap, which a toolbar
// shows as a tool without a picture. Ids match exactly (case included). The pictures are compiled
// into the program; nothing is read from files.
#pragma once

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// The ids in the order Fill adds them. "qmART_RICHTEXT_ITALIC" and "qmART_RICHTEXT_UNDERLINE" have no
// "_SMALL" ending; the toolbars ask for them as they stand.
enum
{
    qmARTWORK_ID_COUNT = 26
};
extern const wxChar* const qmArtworkIds[qmARTWORK_ID_COUNT];

class qmArtworkItem : public wxObject
{
public:
    qmArtworkItem(const wxString& id, const wxBitmap& bitmap) : m_id(id), m_bitmap(bitmap) {}

    const wxString& GetId() const { return m_id; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }

private:
    wxString m_id;
    wxBitmap m_bitmap;
};

class qmArtworkList
{
public:
    qmArtworkList() = default;
    qmArtworkList(const qmArtworkList&) = delete;
    qmArtworkList& operator=(const qmArtworkList&) = delete;

    // Appends an item holding copies of the id and the bitmap.
    void AddItem(const wxString& id, const wxBitmap& bitmap);
    // The first item with exactly this id, or null.
    qmArtworkItem* FindItem(const wxString& id) const;
    // The found item's bitmap (sharing its picture data), or the null bitmap.
    wxBitmap GetBitmap(const wxString& id) const;
    // Adds the 26 pictures of qmArtworkIds in order.
    void Fill();
    // Deletes every item.
    void Clear() { m_items.clear(); }
    size_t GetCount() const { return m_items.size(); }

private:
    std::vector<std::unique_ptr<qmArtworkItem>> m_items;
};

// Pushed onto the toolkit's provider stack at start-up. It answers the help viewer's art ids (side
// panel, settings, book and folder, page, print, file open, the five arrows, and the frame icon for
// the help browser) and gives every other request the null bitmap, so that the next provider answers.
class qmArtProvider : public wxArtProvider
{
public:
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
