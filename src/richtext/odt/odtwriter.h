// The OpenDocument Text writer. It only saves: every export that produces an ".odt" file constructs one
// on the stack and drives its part-writing steps itself, in this order:
//   1. empty the automatic-style registry, construct the writer, point SetPicturesFolder at the package's
//      "Pictures" folder and set the picture counter to 0;
//   2. WriteManifestXml, WriteMetaXml, WriteSettingsXml;
//   3. for each document: DoSaveFile into the body part (taking GetPictureFiles after each call);
//   4. WriteContentXmlFooter on the body part; 5. WriteContentXmlHeader into a head part (after the body,
//      because the body adds automatic styles to the sheet and the head declares them); 6. head + body
//      make content.xml; 7. WriteStylesXml; 8. RemoveAutomaticStyles; 9. ZipFiles.
// SavePackage runs the whole sequence for one buffer.
//
// Contract for callers:
// - The writer changes the style sheet it writes: DoSaveFile completes the paragraph styles' spacing and the
//   body adds automatic styles to the sheet. Pass a buffer whose sheet is a copy of the document's sheet
//   (SavePackage does so itself), or remove the automatic styles afterwards with RemoveAutomaticStyles and
//   accept the completed spacing.
// - The registry of automatic styles, the frame and picture counters and the stored-picture list are
//   process-wide: one export runs at a time, on the user-interface thread.
// - Part writers answer false when their file could not be written whole; the file is then left as it was.
#pragma once

#include "richtext/bulletinfo.h"
#include "values/richtextdocsettings.h"

#include <wx/arrstr.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxTextOutputStream;
class wxRichTextFastStyleSheet;
class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCharacterStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextListStyleDefinition;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextImageBlock;
class wxRichTextImageInfo;
class wxRichTextSpecialObjectTemplates;
class wxRichTextODTHandler;

// Handler flags of this writer (the other bits of the handler flags are ignored).
#define wxRICHTEXT_HANDLER_ODT_JPEG_PICTURES 0x10000
#define wxRICHTEXT_HANDLER_ODT_HEADINGS 0x20000

// The type code the writer is constructed with.
#define wxRICHTEXT_TYPE_ODT 6

// Asked before each document and each picture whether to go on; Close is called before a package failure
// is reported, so that a progress window does not hide the message.
class wxRichTextODTProgress
{
public:
    virtual ~wxRichTextODTProgress() = default;
    // False when the user cancelled.
    virtual bool Update(const wxString& message) = 0;
    virtual void Close() {}
};

// One picture already stored in the package, so that a later occurrence of the same named picture reuses
// its file.
class wxRichTextODTImageInfo : public wxObject
{
public:
    wxRichTextODTImageInfo() = default;
    wxRichTextODTImageInfo(const wxRichTextODTImageInfo& other) : wxObject() { Copy(other); }
    wxRichTextODTImageInfo& operator=(const wxRichTextODTImageInfo& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    void Copy(const wxRichTextODTImageInfo& other);

    double m_width = 0;
    double m_height = 0;
    int m_relativeWidth = 0;
    int m_relativeHeight = 0;
    wxString m_styleName;
    wxString m_frameName;
    wxString m_sourceName;
    wxString m_file;
    wxString m_archivePath;
    wxString m_alternativePicture;

private:
    wxDECLARE_DYNAMIC_CLASS(wxRichTextODTImageInfo);
};

// The list nesting carried from paragraph to paragraph within one body.
class wxRichTextODTContainerContext : public wxObject
{
public:
    wxRichTextODTContainerContext() = default;

    // Closes one item and one list per level from `from` down to `to`; the level becomes `to`.
    virtual bool CloseLists(wxRichTextODTHandler* handler, wxTextOutputStream& stream, int from, int to);
    // Opens a list and an item per level from `from` up to one below `to`; only the outermost list (from
    // level -1) names the style. The level becomes `to`.
    virtual bool OpenLists(wxRichTextODTHandler* handler, wxTextOutputStream& stream, const wxRichTextAttr& attr,
                           const wxString& listStyleName, int from, int to);

    int m_level = -1;
    wxString m_listStyleName;

private:
    wxDECLARE_DYNAMIC_CLASS(wxRichTextODTContainerContext);
};

class wxRichTextODTHandler : public wxRichTextFileHandler
{
public:
    wxRichTextODTHandler(const wxString& name = wxS("ODT"), const wxString& ext = wxS("odt"),
                         int type = wxRICHTEXT_TYPE_ODT);
    ~wxRichTextODTHandler() override;

    // The virtual operations, in the order of the class's table.

    // The file's last extension, lower-cased, is "odt".
    bool CanHandle(const wxString& filename) const override;
    bool CanSave() const override { return true; }
    bool CanLoad() const override { return false; }
    // Loading is refused; nothing is read.
    bool DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream) override;
    // Writes the body of content.xml for the buffer: its paragraphs, lists and pictures. False, writing
    // nothing, when the progress reporter cancels.
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override;
    // The progress reporter's answer for the message; true without a reporter.
    virtual bool UpdateProgress(const wxString& message);
    // Empties the bookmarks, picture files and object files of the current document (and the stored
    // pictures, unless the shared-pictures mode is on).
    virtual void ResetState();
    virtual bool WriteMetaXml(const wxString& path, const wxRichTextDocumentSettings& properties);
    virtual bool WriteSettingsXml(const wxString& path);
    virtual bool WriteManifestXml(const wxString& path);
    virtual bool WriteMimetypeFile(const wxString& path);
    // Zips the files under the archive names at the same index into a new archive that replaces the old
    // one only when complete. The "mimetype" entry comes first, stored, whether or not the lists name it;
    // "META-INF/manifest.xml" is written from the entries packed. False (logged) when a listed file is
    // missing or cannot be added, or the archive cannot be written.
    virtual bool ZipFiles(const wxString& archivePath, const wxArrayString& files, const wxArrayString& names);
    // ZipFiles over the parts a package run wrote into folder (content.xml, meta.xml, settings.xml,
    // styles.xml and META-INF/manifest.xml) and the pictures, each under "Pictures/" and its file name.
    bool ZipPackageFolder(const wxString& archivePath, const wxString& folder, const wxArrayString& pictures);
    virtual bool WriteParagraphStyle(wxTextOutputStream& stream, wxRichTextParagraphStyleDefinition* def,
                                     wxRichTextStyleSheet* sheet, bool isDefault);
    virtual bool WriteCharacterStyle(wxTextOutputStream& stream, wxRichTextCharacterStyleDefinition* def,
                                     wxRichTextStyleSheet* sheet);
    virtual bool WriteListStyle(wxTextOutputStream& stream, wxRichTextListStyleDefinition* def,
                                wxRichTextStyleSheet* sheet);
    virtual bool WriteTextProperties(wxTextOutputStream& stream, wxRichTextStyleDefinition* def,
                                     wxRichTextStyleSheet* sheet, bool isDefault);
    virtual bool WriteFontFaceDecls(wxTextOutputStream& stream, wxRichTextStyleSheet* sheet);
    // The head of content.xml, with the automatic styles the body added and every list style.
    virtual bool WriteContentXmlHeader(wxTextOutputStream& stream, wxRichTextStyleSheet* sheet,
                                       const wxString& encoding);
    virtual bool WriteContentXmlFooter(wxTextOutputStream& stream);
    // styles.xml. With omitAutomaticStyles, styles named with "+" or registered as automatic are left out.
    virtual bool WriteStylesXml(const wxString& path, wxRichTextStyleSheet* sheet,
                                const wxRichTextDocumentSettings& properties, bool omitAutomaticStyles);
    // A draw:frame of the picture at the archive path, sized in centimetres (0: no size); relative sizes
    // in percent (0: none); a z-index of -1 writes none. The frame label and the reserved number are not
    // written.
    virtual bool WriteFrame(wxTextOutputStream& stream, const wxString& styleName, const wxString& frameLabel,
                            const wxString& picturePath, double widthCm, double heightCm, int relativeWidth,
                            int relativeHeight, int reserved, int zIndex);
    virtual bool WriteFrame(wxTextOutputStream& stream, const wxString& styleName, const wxString& frameLabel,
                            const wxString& picturePath, const wxString& alternativePicturePath,
                            const wxString& objectPath, double widthCm, double heightCm, int relativeWidth,
                            int relativeHeight, int reserved, int zIndex);
    virtual bool WriteFrame(wxTextOutputStream& stream, const wxRichTextImageInfo& properties,
                            const wxString& styleName, const wxString& frameLabel, const wxString& picturePath,
                            const wxString& alternativePicturePath, const wxString& objectPath, double widthCm,
                            double heightCm, int relativeWidth, int relativeHeight, int reserved, int zIndex);
    // `<text:p text:style-name="` + the name as given + `">`; no escaping, no line end.
    virtual bool BeginParagraph(wxTextOutputStream& stream, const wxString& styleName);
    virtual bool EndParagraph(wxTextOutputStream& stream);
    virtual double PixelsToCm(int pixels);

    // styles.xml into any stream (reports append it to their own output); false when a write failed.
    bool WriteStylesXml(wxOutputStream& stream, wxRichTextStyleSheet* sheet,
                        const wxRichTextDocumentSettings& properties, bool omitAutomaticStyles);
    bool WriteStylesXml(wxTextOutputStream& stream, wxRichTextStyleSheet* sheet,
                        const wxRichTextDocumentSettings& properties, bool omitAutomaticStyles);

    // The body of content.xml: the container's paragraphs, with the layout box's style sheet. Nested: the
    // content sits inside an object's markup and gets no paragraph elements.
    bool WriteBody(wxRichTextParagraphLayoutBox* box, wxRichTextObject* container, wxTextOutputStream& stream,
                   wxRichTextODTContainerContext& context, bool nested);
    bool IsBlockObjectParagraph(wxRichTextParagraph* para);
    void OpenParagraph(wxRichTextParagraph* para, const wxRichTextAttr& attr, wxTextOutputStream& stream,
                       wxRichTextODTContainerContext& context);
    void CloseParagraph(wxRichTextParagraph* para, const wxRichTextAttr& attr, wxTextOutputStream& stream,
                        wxRichTextODTContainerContext& context);
    bool WriteSpecialObject(wxRichTextObject* obj, wxRichTextParagraphLayoutBox* box, wxRichTextObject* container,
                            wxTextOutputStream& stream, wxRichTextODTContainerContext& context, bool& handled);
    void WriteText(wxRichTextPlainText* obj, const wxString& text, const wxRichTextAttr& attr,
                   wxTextOutputStream& stream);
    void BeginSpan(wxRichTextObject* obj, const wxRichTextAttr& attr, wxTextOutputStream& stream);
    void EndSpan(wxRichTextObject* obj, const wxRichTextAttr& attr, wxTextOutputStream& stream);
    void BeginLink(wxRichTextObject* obj, wxTextOutputStream& stream);
    void EndLink(wxRichTextObject* obj, wxTextOutputStream& stream);
    void BeginBookmark(const wxString& name, wxTextOutputStream& stream);
    void EndBookmark(wxTextOutputStream& stream);

    // Stores one picture of a buffer and frames it; false when nothing was written (no pictures folder,
    // cancelled).
    bool WritePicture(wxTextOutputStream& stream, wxRichTextImage* image, wxRichTextStyleSheet* sheet);
    bool WritePictureFrame(wxTextOutputStream& stream, const wxRichTextImageInfo& properties,
                           const wxRichTextAttr& attr, wxRichTextImageBlock& block, wxImage& image,
                           wxRichTextStyleSheet* sheet, wxRichTextObject* obj);
    // Keeps the content.xml text of a sub-document for the package and answers its folder ("Object1"...);
    // empty when it could not be stored.
    wxString StoreEmbeddedObject(const wxString& contentXml);

    // A whole package for one buffer, written from a copy of its style sheet, replacing the archive only
    // when complete. Messages are logged; false on failure or cancel.
    bool SavePackage(wxRichTextBuffer* buffer, const wxString& archivePath);
    // Deletes the listed picture files that exist.
    bool RemovePictureFiles();

    // A frame its caller names: frameName becomes the frame's draw:name, so callers that write several frames
    // into one file give each its own name. An empty name numbers the frame as WriteFrame does. The other
    // arguments are WriteFrame's.
    bool WriteImageFrame(wxTextOutputStream& stream, const wxString& styleName, const wxString& frameName,
                         const wxString& picturePath, double widthCm, double heightCm, int relativeWidth = 0,
                         int relativeHeight = 0, int reserved = 0, int zIndex = -1);
    static wxString EscapeText(const wxString& text, bool keepLineBreaks = false);

    // No-hyphenation patterns ("|"-separated wildcards) applied to paragraph style names.
    bool IsNoHyphenationStyle(const wxString& styleName) const;

    // Options.
    const wxArrayString& GetPictureFiles() const { return m_pictureFiles; }
    const wxArrayString& GetObjectFiles() const { return m_objectFiles; }
    const wxSortedArrayString& GetObjectEntries() const { return m_objectEntries; }
    const wxString& GetPicturesFolder() const { return m_picturesFolder; }
    void SetPicturesFolder(const wxString& folder) { m_picturesFolder = folder; }
    int GetMaxPictureWidth() const { return m_maxPictureWidth; }
    void SetMaxPictureWidth(int width) { m_maxPictureWidth = width; }
    int GetMaxPictureHeight() const { return m_maxPictureHeight; }
    void SetMaxPictureHeight(int height) { m_maxPictureHeight = height; }
    bool GetScalePicturesByPercent() const { return m_scalePicturesByPercent; }
    void SetScalePicturesByPercent(bool scale) { m_scalePicturesByPercent = scale; }
    int GetOrphans() const { return m_orphans; }
    void SetOrphans(int lines) { m_orphans = lines; }
    int GetWidows() const { return m_widows; }
    void SetWidows(int lines) { m_widows = lines; }
    bool GetFlattenTransparency() const { return m_flattenTransparency; }
    void SetFlattenTransparency(bool flatten) { m_flattenTransparency = flatten; }
    const wxString& GetTransparencyBackground() const { return m_transparencyBackground; }
    void SetTransparencyBackground(const wxString& background) { m_transparencyBackground = background; }
    int GetJpegQuality() const { return m_jpegQuality; }
    void SetJpegQuality(int quality) { m_jpegQuality = quality; }
    bool GetConvertJpegPictures() const { return m_convertJpegPictures; }
    void SetConvertJpegPictures(bool convert) { m_convertJpegPictures = convert; }
    bool GetConvertGifToPng() const { return m_convertGifToPng; }
    void SetConvertGifToPng(bool convert) { m_convertGifToPng = convert; }
    int GetTwoStepScaleLimit() const { return m_twoStepScaleLimit; }
    void SetTwoStepScaleLimit(int pixels) { m_twoStepScaleLimit = pixels; }
    bool GetReuseNamedPictures() const { return m_reuseNamedPictures; }
    void SetReuseNamedPictures(bool reuse) { m_reuseNamedPictures = reuse; }
    bool GetWriteAlternativePictures() const { return m_writeAlternativePictures; }
    void SetWriteAlternativePictures(bool write) { m_writeAlternativePictures = write; }
    const wxString& GetPendingBookmark() const { return m_pendingBookmark; }
    const wxSortedArrayString& GetWrittenBookmarks() const { return m_writtenBookmarks; }
    wxRichTextDocumentSettings& GetDocumentProperties() { return m_documentProperties; }
    void SetDocumentProperties(const wxRichTextDocumentSettings& properties) { m_documentProperties = properties; }
    wxRichTextLineNumberingSettings& GetLineNumbering() { return m_lineNumbering; }
    void SetLineNumbering(const wxRichTextLineNumberingSettings& settings) { m_lineNumbering = settings; }
    wxBulletInfo& GetBulletInfo() { return m_bulletInfo; }
    const wxString& GetNoHyphenationStyles() const { return m_noHyphenationStyles; }
    void SetNoHyphenationStyles(const wxString& patterns) { m_noHyphenationStyles = patterns; }
    int GetFontSizeAdjustment() const { return m_fontSizeAdjustment; }
    void SetFontSizeAdjustment(int tenthsOfPoint) { m_fontSizeAdjustment = tenthsOfPoint; }
    wxRichTextSpecialObjectTemplates* GetSpecialObjectKinds() const { return m_specialObjectKinds; }
    void SetSpecialObjectKinds(wxRichTextSpecialObjectTemplates* kinds) { m_specialObjectKinds = kinds; }
    wxRichTextODTProgress* GetProgress() const { return m_progress; }
    void SetProgress(wxRichTextODTProgress* progress) { m_progress = progress; }
    int GetAttributeMask() const { return m_attributeMask; }
    void SetAttributeMask(int mask) { m_attributeMask = mask; }
    int GetDotsPerInch() const { return m_dotsPerInch; }
    void SetDotsPerInch(int dpi) { m_dotsPerInch = dpi; }
    int GetAutomaticNotesAsEndnotes() const { return m_automaticNotesAsEndnotes; }
    void SetAutomaticNotesAsEndnotes(int mode) { m_automaticNotesAsEndnotes = mode; }
    bool GetEmptyParagraphBeforePageBreak() const { return m_emptyParagraphBeforePageBreak; }
    void SetEmptyParagraphBeforePageBreak(bool write) { m_emptyParagraphBeforePageBreak = write; }

    // Process-wide counters: frames are numbered "drawFrame%d" from 1 per writer; picture files "Image%d"
    // from the value an export sets (0).
    static int GetFrameCounter();
    static void SetFrameCounter(int value);
    static int GetPictureCounter();
    static void SetPictureCounter(int value);
    // The pictures stored so far (see the shared-pictures mode).
    static const std::vector<wxRichTextODTImageInfo>& GetStoredPictures();

protected:
    // The font size written for the attributes: size plus the adjustment's whole points.
    int AdjustedFontSize(int pointSize) const;
    // The sheet the paragraph's buffer uses, else that of the buffer being written.
    wxRichTextStyleSheet* GetParagraphStyleSheet(wxRichTextParagraph* para) const;
    // Finds or adds the automatic paragraph style OpenParagraph needs for a list or page break, registers a
    // new one and answers its name (the given name when no style can be made).
    wxString DeriveAutomaticParagraphStyle(wxRichTextParagraph* para, wxRichTextStyleSheet* sheet,
                                           const wxString& styleName, const wxRichTextAttr& additions,
                                           bool& created);
    // The name to write for a paragraph (character) style that the text names: the name itself when the sheet
    // holds it, else a registered automatic style made from the object's own attributes, so that the package
    // never refers to a style it does not declare. The name unchanged when no style can be made.
    // The automatic paragraph style of the attributes on the base style, found or made (created tells which;
    // a made one is declared with the others); null when none can be made.
    wxRichTextParagraphStyleDefinition* AutomaticParagraphStyle(wxRichTextBuffer* buffer, const wxRichTextAttr& attr,
                                                                const wxString& base, bool& created);
    wxString DeclaredParagraphStyleName(wxRichTextParagraph* para, wxRichTextStyleSheet* sheet,
                                        const wxString& styleName);
    wxString DeclaredCharacterStyleName(wxRichTextObject* obj, const wxRichTextAttr& attr);
    bool IsHeadingParagraph(const wxRichTextAttr& attr) const;
    // The picture file path, extension and stored bytes decided for one picture; false when no file was
    // written.
    bool StorePictureFile(const wxRichTextImageInfo& properties, wxRichTextImageBlock& block, wxImage& image,
                          wxRichTextObject* obj, const wxString& sourceName, wxString& filePath, int& newWidth,
                          int& newHeight);

    wxRichTextBuffer* m_buffer = nullptr;
    wxArrayString m_pictureFiles;
    wxArrayString m_objectFiles;
    wxSortedArrayString m_objectEntries;
    wxString m_picturesFolder;
    int m_maxPictureWidth = -1;
    int m_maxPictureHeight = -1;
    bool m_scalePicturesByPercent = false;
    int m_orphans = -1;
    int m_widows = -1;
    bool m_flattenTransparency = false;
    wxString m_transparencyBackground;
    int m_jpegQuality = 80;
    bool m_convertJpegPictures = false;
    bool m_convertGifToPng = false;
    int m_twoStepScaleLimit = 800;
    bool m_reuseNamedPictures = false;
    bool m_writeAlternativePictures = true;
    wxString m_pendingBookmark;
    // Bookmarks already started in the current document, by their valid names.
    wxSortedArrayString m_writtenBookmarks;
    wxRichTextDocumentSettings m_documentProperties;
    wxRichTextLineNumberingSettings m_lineNumbering;
    wxBulletInfo m_bulletInfo;
    wxString m_noHyphenationStyles;
    int m_fontSizeAdjustment = 0;
    wxRichTextSpecialObjectTemplates* m_specialObjectKinds = nullptr;
    wxRichTextODTProgress* m_progress = nullptr;
    int m_attributeMask = 0x1FFFFFF;
    int m_dotsPerInch = 96;
    int m_automaticNotesAsEndnotes = 0;
    bool m_emptyParagraphBeforePageBreak = true;

private:
    // The frame with that draw:name.
    void WriteNamedFrame(wxTextOutputStream& stream, const wxRichTextImageInfo& properties, const wxString& styleName,
                         const wxString& frameName, const wxString& picturePath,
                         const wxString& alternativePicturePath, const wxString& objectPath, double widthCm,
                         double heightCm, int relativeWidth, int relativeHeight, int zIndex);

    // The paragraph style of that name for OpenParagraph: through the body's hashed index when it covers
    // the sheet, else through the sheet chain.
    wxRichTextParagraphStyleDefinition* FindParagraphStyleForBody(wxRichTextStyleSheet* sheet, const wxString& name);

    // A private folder for one embedded-object package run; made on first use.
    wxString m_objectFolder;
    // While a body is written: the hashed index of its sheet, and the automatic styles derived so far for
    // list and page-break paragraphs, by style name and additions.
    wxRichTextFastStyleSheet* m_styleLookup = nullptr;
    std::unordered_map<wxString, wxString, wxStringHash, wxStringEqual> m_derivedStyles;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxRichTextODTHandler);
};

// A writer for one piece of a file whose writing has begun (a report's card, a note of a board): it goes on
// with the file's frame numbering, which every new writer otherwise starts again at 1, so that the frames of
// the pieces keep names of their own.
class wxRichTextODTPieceHandler : public wxRichTextODTHandler
{
public:
    wxRichTextODTPieceHandler() : wxRichTextODTPieceHandler(GetFrameCounter()) {}

private:
    explicit wxRichTextODTPieceHandler(int frameCounter) { SetFrameCounter(frameCounter); }
};

// "&", ">", "<" and the double quote as entities, in that order; U+000B dropped; U+0013 as a space; U+001D
// (the rich-text line break) as a space unless kept. Apostrophes stay.
wxString wxEscapeODTText(const wxString& text, bool keepLineBreaks = false);
// The name as a valid OpenDocument style name (an XML name without colons): every character such a name
// cannot hold, at its place, as "_" + its code in hexadecimal + "_" ("Heading 1" gives "Heading_20_1",
// "Normal + Bold" gives "Normal_20__2b__20_Bold"), and a "_" of the name that would read as the start of
// such a code as "_5f_", so that different names never share one. Feeds the used-style set while tracking
// is on.
wxString wxMakeODTStyleName(const wxString& name);
inline wxString EncodeOdtStyleName(const wxString& name) { return wxMakeODTStyleName(name); }
// The name as a reader shows it: escaped, U+001D as a space.
wxString wxMakeODTDisplayName(const wxString& name);
// Every "," of a formatted number as ".".
wxString wxFixODTDecimalPoint(const wxString& number);

// The registry of automatic style names.
void wxRegisterODTAutomaticStyle(const wxString& name);
// The name contains "+" or is registered.
bool wxIsODTAutomaticStyle(const wxString& name);
wxSortedArrayString& wxGetODTAutomaticStyleRegistry();
inline wxSortedArrayString& RegisteredAutomaticStyleNames() { return wxGetODTAutomaticStyleRegistry(); }
// Deletes the registered styles from the sheet (paragraph, else character, else list, searching chained
// sheets) and empties the registry; answers the number deleted.
int RemoveAutomaticStyles(wxRichTextStyleSheet* sheet);

// "1", "A", "a", "I" or "i" for the first of the arabic, upper-letter, lower-letter, upper-roman and
// lower-roman bits; empty for none.
wxString wxGetODTNumberFormat(int bulletStyle);

// Restricting styles.xml to the styles the content named: only mode bit 0x2 has a meaning.
void wxSetODTStyleTracking(int mode);
bool wxIsODTStyleTrackingEnabled();
// True without a used-style set.
bool wxIsODTStyleUsed(const wxString& name);
void wxEndODTStyleTracking();
// Adds the base styles of every used style to the used set.
void wxAddODTUsedBaseStyles(wxRichTextStyleSheet* sheet);

// Pictures stored for one document reused by the next documents of the same package.
void wxBeginODTSharedPictures();
void wxEndODTSharedPictures();
bool wxIsODTSharedPicturesMode();

// Fits the size within the limits (0 or less: none), keeping its proportions; false when nothing changes,
// when both limits are off or when a side is 5 pixels or less.
bool wxFitImageSize(int maxWidth, int maxHeight, int& width, int& height);

// "image/png" and the like for a bitmap type code; "image/unknown" for others.
wxString GetImageMimeType(int bitmapType);
// Standard Base64 without line breaks, as a new zero-terminated text the caller frees with delete[].
wxChar* EncodeBytesAsBase64(const unsigned char* bytes, size_t count);
