// The tree of open projects and their documents on the workspace's projects page. The project manager
// owns the model and adds, relabels and removes the items; the tree only forwards what the user does:
// selecting shows a document, a right click opens its context menu, Delete routes the delete command and
// a drag moves a document within its project.
#pragma once
#include <wx/treectrl.h>

class wxMenu;
class pmDocument;
class pmProject;

// Item data of every tree item: a non-owning pointer to the item's document (the tree owns the data).
class pmTreeData : public wxTreeItemData
{
public:
    explicit pmTreeData(pmDocument* document = nullptr) : m_document(document) {}
    pmDocument* GetDocument() const { return m_document; }
    void SetDocument(pmDocument* document) { m_document = document; }

private:
    pmDocument* m_document;
};

// Where a dropped document goes relative to the target document.
enum class pmTreeDropPlacement
{
    None,
    Into,   // as the target's last child
    Beside  // under the target's parent, before the target
};

// The drop decision from the modifier keys, what the dragged document allows and the target's drop mode
// (2 prefers into, 3 leaves the choice to what is allowed).
pmTreeDropPlacement pmDecideTreeDrop(bool controlDown, bool shiftDown, bool intoAllowed, bool besideAllowed,
                                     int dropMode);

class pmTreeCtrl : public wxTreeCtrl
{
public:
    pmTreeCtrl() = default;
    pmTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS);
    ~pmTreeCtrl() override;

    // The document under a client point that may receive the dragged document, or null.
    pmDocument* GetDropTarget(const wxPoint& point);

    // The manager sets this while it selects an item itself; selection changes are then ignored.
    void SetSelecting(bool selecting) { m_selecting = selecting; }
    bool IsSelecting() const { return m_selecting; }

    // Selects the document's item and scrolls it into sight as the program's own choice, so the tree does
    // not show the document again; a document without an item changes nothing.
    void SelectDocumentQuietly(pmDocument* document);

    // The document of an item, or null.
    pmDocument* GetItemDocument(const wxTreeItemId& item) const;

    // Moves a document to a new parent, before sibling (or last), keeping the clipboard untouched; its
    // item is rebuilt in place and selected. Answers false when the document may not go there.
    bool MoveDocument(pmDocument* document, pmDocument* parent, pmDocument* sibling);

    // The drop step of a drag of `dragged` onto the point, with the given modifiers; answers whether it
    // moved something.
    bool DropDocument(pmDocument* dragged, const wxPoint& point, bool controlDown, bool shiftDown);

    // Every row shows its title on one line (qmSingleLineText): the toolkit's tree makes all its rows as
    // high as its highest label, so one title of several lines (a text file dropped on the tree, a title
    // read from an older file) made every row that many lines high, for as long as the tree lived.
    void SetItemText(const wxTreeItemId& item, const wxString& text) override;
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selectedImage = -1,
                         wxTreeItemData* data = nullptr) override;

    void OnSelChanged(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);

protected:
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text, int image,
                              int selectedImage, wxTreeItemData* data) override;
    wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& text,
                               int image, int selectedImage, wxTreeItemData* data) override;

private:
    void OnMouseModifiers(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnKeyDown(wxTreeEvent& event);
    wxTreeItemId HitItem(const wxPoint& point);
    wxTreeItemId InsertDocumentItem(pmDocument* document, const wxTreeItemId& parentItem);
    void SelectItemQuietly(const wxTreeItemId& item);
    void SwitchFrameToDocuments();

    int m_dragState = 0;
    pmDocument* m_dragged = nullptr;
    wxMenu* m_contextMenu = nullptr;
    pmProject* m_lastProject = nullptr;
    bool m_controlDown = false;
    bool m_shiftDown = false;
    bool m_selecting = false;

    wxDECLARE_DYNAMIC_CLASS(pmTreeCtrl);
    wxDECLARE_EVENT_TABLE();
};
