#include "richtext/editor/richtexteditorcontainer.h"

#include "images/imageblock.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/accel.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>

wxIMPLEMENT_CLASS(wxRichTextEditorContainerWindow, wxEditorContainerWindow);

namespace
{
// Lets the automatic-styles helper, which lives below this library, read the container's zoom.
int RichTextEditorContainerFontSizeOffset(wxWindow* window)
{
    auto* container = dynamic_cast<wxRichTextEditorContainerWindow*>(window);
    return container ? container->GetFontSizeOffset() : 0;
}

} // namespace

wxRichTextEditorContainerWindow::wxRichTextEditorContainerWindow(wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
{
    Init();
    Create(imageCache, parent, id, pos, size, style, 0);
}

wxRichTextEditorContainerWindow::wxRichTextEditorContainerWindow(const wxString& toolBarName,
                                                                 wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
{
    Init();
    m_toolBarName = toolBarName;
    Create(imageCache, parent, id, pos, size, style, 0);
}

wxRichTextEditorContainerWindow::~wxRichTextEditorContainerWindow()
{
    m_toolBar = nullptr;
    m_richTextCtrl = nullptr;
    m_styleBox = nullptr;
    m_sizeBox = nullptr;
    m_fontBox = nullptr;
}

void wxRichTextEditorContainerWindow::Init()
{
    m_toolBar = nullptr;
    m_richTextCtrl = nullptr;
    m_styleBox = nullptr;
    m_sizeBox = nullptr;
    m_fontBox = nullptr;
    m_editable = true;
    m_imageCache = nullptr;
    m_useAutomaticStyles = true;
    m_fontSizeOffset = 0;
    m_sourceContainer = nullptr;
    m_footnoteWindowOpen = 0;
}

bool wxRichTextEditorContainerWindow::Create(wxImageCache* imageCache, wxWindow* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style, int containerFlags)
{
    m_imageCache = imageCache;
    wxAutomaticStylesHelper::SetFontSizeOffsetReader(RichTextEditorContainerFontSizeOffset);
    wxEditorContainerWindow::Create(parent, id, pos, size, style, containerFlags);
    wxAcceleratorEntry entries[3];
    entries[0].Set(wxACCEL_CTRL, int('B'), 7012);
    entries[1].Set(wxACCEL_CTRL, int('U'), 7014);
    entries[2].Set(wxACCEL_CTRL, int('I'), 7013);
    SetAcceleratorTable(wxAcceleratorTable(3, entries));
    InitBorderStyle();
    return true;
}

void wxRichTextEditorContainerWindow::SetRichTextCtrl(wxRichTextCtrlEx* ctrl)
{
    m_richTextCtrl = ctrl;
    SetEditorWindow(ctrl);
}

void wxRichTextEditorContainerWindow::OnStyleSheetEdited(wxRichTextStyleSheet* WXUNUSED(sheet))
{
}

wxRichTextStyleSheet* wxRichTextEditorContainerWindow::GetDocumentStyleSheet()
{
    return m_richTextCtrl ? m_richTextCtrl->GetBuffer().GetStyleSheet() : nullptr;
}

void wxRichTextEditorContainerWindow::SetupDropTarget()
{
    if (m_richTextCtrl && !m_richTextCtrl->GetDropTarget())
        m_richTextCtrl->SetDropTarget(new wxRichTextFileDropTarget(this));
}

bool wxRichTextEditorContainerWindow::InsertPictureFile(const wxString& path)
{
    if (!m_richTextCtrl)
        return false;
    const int type = wxDetectImageFileType(path, wxIMAGEBLOCK_TYPE_ANY);
    if (type == wxIMAGEBLOCK_TYPE_NONE)
        return false;
    wxRichTextImageBlock block;
    wxImage image;
    if (!block.MakeImageBlock(path, wxBitmapType(type), image, false) || !block.Load(image))
        return false;
    const wxSize display = GetPictureDisplaySize(image);
    if (image.GetWidth() != display.x)
    {
        image.Rescale(display.x, display.y, wxIMAGE_QUALITY_HIGH);
        if (!block.MakeImageBlock(image, block.GetImageType(), 80))
            return false;
    }
    return m_richTextCtrl->WriteImageAndGetObject(block) != nullptr;
}

wxSize wxRichTextEditorContainerWindow::GetPictureDisplaySize(const wxImage& image)
{
    const int clientWidth = GetClientSize().x;
    if (image.GetWidth() > clientWidth && clientWidth > 0)
    {
        const double factor = double(clientWidth) / double(image.GetWidth());
        return wxSize(int(image.GetWidth() * factor), std::max(1, int(image.GetHeight() * factor)));
    }
    return image.GetSize();
}

