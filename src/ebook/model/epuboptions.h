// The settings that shape one generated e-book: which package parts and companion files are made, the
// EPUB and HTML versions, the paragraph classes of the generated style sheet, the cover page, fixed layout
// and iBooks settings, and the names of external conversion settings. The options store themselves as one
// block of the typed named-value stream; a table in the source file gives each stored option its key and
// order, and drives writing, reading, copying and comparing.
#pragma once

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

// Naming the two stream classes is enough here because Write and Read take them by reference. The
// export macro has to match the one wxWidgets uses for these classes, and source files that call
// Write or Read with a real stream include the full stream headers themselves.
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

// A plain value holder: the setters fill the fields, and interpretation happens on reading, as in
// GetEpubVersion, which turns the version text into a number. A new field needs a default below,
// its accessors and a row in the table behind GetFields. Copying is written by hand, so the
// language supplies no memberwise copy that would pick up a forgotten field.
class ebEpubOptions : public wxObject
{
public:
    // The values come from the member initialisers at the end of the class. They matter for
    // loading too: Read leaves options absent from the stream alone, so a fresh object ends up
    // with these defaults for them. Changing an initialiser therefore also changes how blocks
    // without that option are understood.
    ebEpubOptions() = default;
    // Declaring the copy operations suppresses the implicit move operations, so moving an options
    // object copies it.
    ebEpubOptions(const ebEpubOptions& other);
    ebEpubOptions& operator=(const ebEpubOptions& other);
    void Copy(const ebEpubOptions& other);

    // Every field, stored or not; the doubles numerically.
    bool operator==(const ebEpubOptions& other) const;
    // Defined through operator== so that the two can't disagree; a new field needs handling in one
    // place only.
    bool operator!=(const ebEpubOptions& other) const { return !(*this == other); }

    // Writes one block: a record per option in table order, then the end record. The font obfuscation
    // is left out while it is empty or "(none)". False when the stream failed.
    bool Write(wxOutputStream& stream) const;
    // Reads one block up to its end record; options absent from the stream keep their values and unknown
    // names are skipped. False when the input ends before the end record or holds garbage: the options
    // read until then stay set.
    bool Read(wxInputStream& stream);

    // The EPUB version as a number, at least 2: an empty, non-numeric or lower text reads as 2.
    int GetEpubVersion() const;
    // 3 when no talking-book version is set, otherwise its number, at least 2.
    int GetTalkingBookVersion() const;
    // Needed because GetTalkingBookVersion gives 3 both for an empty text and for "3"; this tells
    // the two apart. It tests only for emptiness, so a text that isn't a number counts as set as
    // well.
    bool HasTalkingBookVersion() const { return !m_talkingBookVersion.empty(); }

    // The stored options, in table order.
    bool GetGenerateTitlePage() const { return m_generateTitlePage; }
    // Like the other setters, it stores the value as given, with no range check and without
    // adjusting a related option. SetGenerateToc(false), for example, leaves the NCX flag at its
    // default of true, so the caller has to keep combinations consistent.
    void SetGenerateTitlePage(bool value) { m_generateTitlePage = value; }
    bool GetGenerateGuide() const { return m_generateGuide; }
    void SetGenerateGuide(bool value) { m_generateGuide = value; }
    bool GetGenerateToc() const { return m_generateToc; }
    void SetGenerateToc(bool value) { m_generateToc = value; }
    bool GetGenerateNcx() const { return m_generateNcx; }
    void SetGenerateNcx(bool value) { m_generateNcx = value; }
    bool GetGenerateCoverPage() const { return m_generateCoverPage; }
    void SetGenerateCoverPage(bool value) { m_generateCoverPage = value; }
    bool GetGenerateCss() const { return m_generateCss; }
    void SetGenerateCss(bool value) { m_generateCss = value; }
    bool GetExpandCoverImage() const { return m_expandCoverImage; }
    void SetExpandCoverImage(bool value) { m_expandCoverImage = value; }
    // The text getters return a reference to the field itself. It shows the new text after the
    // next Set call and dies with the object, so take a copy to keep the old value.
    const wxString& GetCoverBackgroundColour() const { return m_coverBackgroundColour; }
    void SetCoverBackgroundColour(const wxString& value) { m_coverBackgroundColour = value; }
    bool GetAllowHtmlInText() const { return m_allowHtmlInText; }
    void SetAllowHtmlInText(bool value) { m_allowHtmlInText = value; }
    bool GetTakeTitleFromFirstLine() const { return m_takeTitleFromFirstLine; }
    void SetTakeTitleFromFirstLine(bool value) { m_takeTitleFromFirstLine = value; }
    const wxString& GetImportEncoding() const { return m_importEncoding; }
    void SetImportEncoding(const wxString& value) { m_importEncoding = value; }
    bool GetGenerateEpub() const { return m_generateEpub; }
    void SetGenerateEpub(bool value) { m_generateEpub = value; }
    bool GetGenerateMobipocket() const { return m_generateMobipocket; }
    void SetGenerateMobipocket(bool value) { m_generateMobipocket = value; }
    bool GetGenerateEpubForMobipocket() const { return m_generateEpubForMobipocket; }
    void SetGenerateEpubForMobipocket(bool value) { m_generateEpubForMobipocket = value; }
    bool GetUseCalibreConvert() const { return m_useCalibreConvert; }
    void SetUseCalibreConvert(bool value) { m_useCalibreConvert = value; }
    int GetFirstLineIndent() const { return m_firstLineIndent; }
    // Negative values are accepted and stored, so any limit has to be applied where the number is
    // used.
    void SetFirstLineIndent(int value) { m_firstLineIndent = value; }
    int GetParagraphSpacing() const { return m_paragraphSpacing; }
    void SetParagraphSpacing(int value) { m_paragraphSpacing = value; }
    bool GetRtl() const { return m_rtl; }
    void SetRtl(bool value) { m_rtl = value; }
    bool GetRtlPageProgression() const { return m_rtlPageProgression; }
    void SetRtlPageProgression(bool value) { m_rtlPageProgression = value; }
    bool GetUseDiv() const { return m_useDiv; }
    void SetUseDiv(bool value) { m_useDiv = value; }
    const wxString& GetXmlLanguage() const { return m_xmlLanguage; }
    void SetXmlLanguage(const wxString& value) { m_xmlLanguage = value; }
    bool GetShowCoverInNavMap() const { return m_showCoverInNavMap; }
    void SetShowCoverInNavMap(bool value) { m_showCoverInNavMap = value; }
    bool GetExcludeCoverFromReadingOrder() const { return m_excludeCoverFromReadingOrder; }
    void SetExcludeCoverFromReadingOrder(bool value) { m_excludeCoverFromReadingOrder = value; }
    const wxString& GetNormalParaClass() const { return m_normalParaClass; }
    void SetNormalParaClass(const wxString& value) { m_normalParaClass = value; }
    const wxString& GetFirstParaClass() const { return m_firstParaClass; }
    void SetFirstParaClass(const wxString& value) { m_firstParaClass = value; }
    const wxString& GetSectionTitleClass() const { return m_sectionTitleClass; }
    void SetSectionTitleClass(const wxString& value) { m_sectionTitleClass = value; }
    const wxString& GetTocHeadingClass() const { return m_tocHeadingClass; }
    void SetTocHeadingClass(const wxString& value) { m_tocHeadingClass = value; }
    const wxString& GetTocEntryClass() const { return m_tocEntryClass; }
    void SetTocEntryClass(const wxString& value) { m_tocEntryClass = value; }
    const wxString& GetClassesPrecedingFirstPara() const { return m_classesPrecedingFirstPara; }
    void SetClassesPrecedingFirstPara(const wxString& value) { m_classesPrecedingFirstPara = value; }
    bool GetUseRelativeDimensions() const { return m_useRelativeDimensions; }
    void SetUseRelativeDimensions(bool value) { m_useRelativeDimensions = value; }
    double GetEmMmScaleFactor() const { return m_emMmScaleFactor; }
    void SetEmMmScaleFactor(double value) { m_emMmScaleFactor = value; }
    double GetEmPointScaleFactor() const { return m_emPointScaleFactor; }
    void SetEmPointScaleFactor(double value) { m_emPointScaleFactor = value; }
    // Returns the stored number whether or not GetUseCustomPpi is true. In a new object this is 96
    // while the flag is false, so test the flag before relying on the number.
    int GetCustomPpi() const { return m_customPpi; }
    void SetCustomPpi(int value) { m_customPpi = value; }
    bool GetUseCustomPpi() const { return m_useCustomPpi; }
    void SetUseCustomPpi(bool value) { m_useCustomPpi = value; }
    const wxString& GetViewportContent() const { return m_viewportContent; }
    void SetViewportContent(const wxString& value) { m_viewportContent = value; }
    bool GetIBooks() const { return m_iBooks; }
    void SetIBooks(bool value) { m_iBooks = value; }
    bool GetGenerateDisplayOptions() const { return m_generateDisplayOptions; }
    void SetGenerateDisplayOptions(bool value) { m_generateDisplayOptions = value; }
    bool GetIBooksSpecifiedFonts() const { return m_iBooksSpecifiedFonts; }
    void SetIBooksSpecifiedFonts(bool value) { m_iBooksSpecifiedFonts = value; }
    bool GetFixedLayout() const { return m_fixedLayout; }
    void SetFixedLayout(bool value) { m_fixedLayout = value; }
    // Separate from GetFixedLayout: both flags can be true at once, and setting one doesn't clear
    // the other.
    bool GetFixedAndReflowableLayout() const { return m_fixedAndReflowableLayout; }
    void SetFixedAndReflowableLayout(bool value) { m_fixedAndReflowableLayout = value; }
    // The raw text, not the effective version. With the text "1" this returns "1" while
    // GetEpubVersion returns 2, so use the number for decisions and the text for showing or
    // editing.
    const wxString& GetEpubVersionText() const { return m_epubVersionText; }
    void SetEpubVersionText(const wxString& value) { m_epubVersionText = value; }
    int GetHtmlVersion() const { return m_htmlVersion; }
    void SetHtmlVersion(int value) { m_htmlVersion = value; }
    const wxString& GetNamespace() const { return m_namespace; }
    void SetNamespace(const wxString& value) { m_namespace = value; }
    const wxString& GetOrientationLock() const { return m_orientationLock; }
    void SetOrientationLock(const wxString& value) { m_orientationLock = value; }
    const wxString& GetExtraMetadata() const { return m_extraMetadata; }
    void SetExtraMetadata(const wxString& value) { m_extraMetadata = value; }
    const wxString& GetHtmlFileExtension() const { return m_htmlFileExtension; }
    // Pass the extension without a dot: ebGeneratedContentInfo puts one in front itself, so
    // ".xhtml" would give "TableOfContents..xhtml". That class reads the extension only in its
    // constructor, so names made earlier don't follow a later change here.
    void SetHtmlFileExtension(const wxString& value) { m_htmlFileExtension = value; }
    const wxString& GetFixedWidth() const { return m_fixedWidth; }
    void SetFixedWidth(const wxString& value) { m_fixedWidth = value; }
    const wxString& GetFixedHeight() const { return m_fixedHeight; }
    void SetFixedHeight(const wxString& value) { m_fixedHeight = value; }
    // Width and height are the two halves of m_coverSize, so these accessors and GetCoverSize see
    // the same data.
    int GetCoverWidth() const { return m_coverSize.x; }
    // Changes one half only. SetCoverWidth(600) on a new object leaves (600, -1), which is no
    // longer the unset size but still lacks a height, so a test for "unset" should look at both
    // halves.
    void SetCoverWidth(int value) { m_coverSize.x = value; }
    int GetCoverHeight() const { return m_coverSize.y; }
    void SetCoverHeight(int value) { m_coverSize.y = value; }
    const wxString& GetBookType() const { return m_bookType; }
    void SetBookType(const wxString& value) { m_bookType = value; }
    bool GetRegionMagnification() const { return m_regionMagnification; }
    void SetRegionMagnification(bool value) { m_regionMagnification = value; }
    const wxString& GetSynthesizeSpreads() const { return m_synthesizeSpreads; }
    void SetSynthesizeSpreads(const wxString& value) { m_synthesizeSpreads = value; }
    const wxString& GetPagesPerSpread() const { return m_pagesPerSpread; }
    void SetPagesPerSpread(const wxString& value) { m_pagesPerSpread = value; }
    bool GetOpenToSpread() const { return m_openToSpread; }
    void SetOpenToSpread(bool value) { m_openToSpread = value; }
    bool GetShowBinding() const { return m_showBinding; }
    void SetShowBinding(bool value) { m_showBinding = value; }
    bool GetWriteImageAsBackground() const { return m_writeImageAsBackground; }
    void SetWriteImageAsBackground(bool value) { m_writeImageAsBackground = value; }
    const wxString& GetCoverHtml() const { return m_coverHtml; }
    void SetCoverHtml(const wxString& value) { m_coverHtml = value; }
    const wxString& GetCoverImageStyle() const { return m_coverImageStyle; }
    void SetCoverImageStyle(const wxString& value) { m_coverImageStyle = value; }
    const wxString& GetNarrationHighlightingClass() const { return m_narrationHighlightingClass; }
    void SetNarrationHighlightingClass(const wxString& value) { m_narrationHighlightingClass = value; }
    bool GetGenerateAdobePageMap() const { return m_generateAdobePageMap; }
    void SetGenerateAdobePageMap(bool value) { m_generateAdobePageMap = value; }
    bool GetGeneratePageList() const { return m_generatePageList; }
    void SetGeneratePageList(bool value) { m_generatePageList = value; }
    const wxString& GetKindleGenLocale() const { return m_kindleGenLocale; }
    void SetKindleGenLocale(const wxString& value) { m_kindleGenLocale = value; }
    // Absence has two spellings, empty and "(none)", and Write treats them alike. Code that asks
    // whether a method is chosen has to test for both.
    const wxString& GetFontObfuscation() const { return m_fontObfuscation; }
    void SetFontObfuscation(const wxString& value) { m_fontObfuscation = value; }
    const wxString& GetNavMapTopBookmark() const { return m_navMapTopBookmark; }
    void SetNavMapTopBookmark(const wxString& value) { m_navMapTopBookmark = value; }
    // Options 49 and 50 as one size; (-1, -1) when unset.
    const wxSize& GetCoverSize() const { return m_coverSize; }
    // Replaces both halves at once; passing (-1, -1) makes the size unset again.
    void SetCoverSize(const wxSize& size) { m_coverSize = size; }

    // The fields that are not stored.
    bool GetXmlDeclaration() const { return m_xmlDeclaration; }
    // Read can't restore this group because the stream has no records for it. After loading, the
    // values are those the object had before, so the caller sets them separately. Copying and
    // comparing do include them.
    void SetXmlDeclaration(bool value) { m_xmlDeclaration = value; }
    int GetCompressionLevel() const { return m_compressionLevel; }
    void SetCompressionLevel(int value) { m_compressionLevel = value; }
    const wxString& GetTalkingBookVersionText() const { return m_talkingBookVersion; }
    // An empty text removes the version: HasTalkingBookVersion then returns false and
    // GetTalkingBookVersion falls back to 3.
    void SetTalkingBookVersionText(const wxString& value) { m_talkingBookVersion = value; }
    const wxString& GetPackagePrefix() const { return m_packagePrefix; }
    void SetPackagePrefix(const wxString& value) { m_packagePrefix = value; }
    const wxString& GetMetadataAttributes() const { return m_metadataAttributes; }
    void SetMetadataAttributes(const wxString& value) { m_metadataAttributes = value; }
    const wxString& GetCoverHtmlBeforeImage() const { return m_coverHtmlBeforeImage; }
    void SetCoverHtmlBeforeImage(const wxString& value) { m_coverHtmlBeforeImage = value; }
    const wxString& GetCoverHtmlAfterImage() const { return m_coverHtmlAfterImage; }
    void SetCoverHtmlAfterImage(const wxString& value) { m_coverHtmlAfterImage = value; }

private:
    // Only declared here, so the layout of a table row can change without touching this header. As
    // a nested type it may reach the private fields below, which a table outside the class could
    // not.
    struct Field;
    // Every field with its key (none for the unstored ones), stored options first in table order.
    static const Field* GetFields(size_t& count);

    // Stored, in table order (the comment gives the option's number).
    bool m_generateTitlePage = false; // 1
    bool m_generateGuide = true; // 2
    bool m_generateToc = true; // 3
    bool m_generateNcx = true; // 4
    bool m_generateCoverPage = true; // 5
    bool m_generateCss = false; // 6
    bool m_expandCoverImage = true; // 7
    wxString m_coverBackgroundColour; // 8
    bool m_allowHtmlInText = false; // 9
    bool m_takeTitleFromFirstLine = true; // 10
    wxString m_importEncoding = wxS("UTF-8"); // 11
    bool m_generateEpub = true; // 12
    bool m_generateMobipocket = false; // 13
    bool m_generateEpubForMobipocket = false; // 14
    bool m_useCalibreConvert = false; // 15
    int m_firstLineIndent = 10; // 16
    int m_paragraphSpacing = 10; // 17
    bool m_rtl = false; // 18
    bool m_rtlPageProgression = false; // 19
    bool m_useDiv = false; // 20
    wxString m_xmlLanguage; // 21
    bool m_showCoverInNavMap = false; // 22
    bool m_excludeCoverFromReadingOrder = true; // 23
    wxString m_normalParaClass = wxS("p_normal"); // 24
    wxString m_firstParaClass = wxS("p_first"); // 25
    // The same name stands in m_classesPrecedingFirstPara. The setter changes only this field, so
    // whoever renames the class has to update that list as well.
    wxString m_sectionTitleClass = wxS("chapter_heading"); // 26
    wxString m_tocHeadingClass; // 27
    wxString m_tocEntryClass; // 28
    // One text holding five class names, separated by commas without spaces; a replacement should
    // keep that form.
    wxString m_classesPrecedingFirstPara = wxS("chapter_heading,toc_heading,center,right,caption"); // 29
    bool m_useRelativeDimensions = true; // 30
    // 0.2 has no exact binary form, unlike 12.0 below. Any text form of such a value needs up to
    // 17 significant digits to read back as the same double, which matters because operator==
    // compares these fields too.
    double m_emMmScaleFactor = 0.2; // 31
    double m_emPointScaleFactor = 12.0; // 32
    int m_customPpi = 96; // 33
    // Switching this off keeps m_customPpi, so switching it on again brings the earlier number
    // back.
    bool m_useCustomPpi = false; // 34
    wxString m_viewportContent; // 35
    bool m_iBooks = false; // 36
    bool m_generateDisplayOptions = false; // 37
    bool m_iBooksSpecifiedFonts = false; // 38
    bool m_fixedLayout = false; // 39
    bool m_fixedAndReflowableLayout = false; // 40
    // Kept as text so that what was entered survives unchanged; the default agrees with the lowest
    // version GetEpubVersion returns.
    wxString m_epubVersionText = wxS("2"); // 41
    int m_htmlVersion = -1; // 42
    // Holds the whole attribute, with its name and quotes, not just the namespace address. A value
    // passed to SetNamespace needs the same form.
    wxString m_namespace = wxS("xmlns=\"http://www.w3.org/1999/xhtml\""); // 43
    wxString m_orientationLock; // 44
    wxString m_extraMetadata; // 45
    wxString m_htmlFileExtension = wxS("xhtml"); // 46
    // Width and height of the fixed layout are texts, unlike the cover size, so empty can mean
    // unset and no number has to be reserved for it.
    wxString m_fixedWidth; // 47
    wxString m_fixedHeight; // 48
    // Two stored options share this one field, which is why the numbering runs to 65 over 64
    // fields. Each half starts at -1 because a plain wxSize would start at 0 by 0, which couldn't
    // be told from a size that was set.
    wxSize m_coverSize{-1, -1}; // 49 and 50, unset
    wxString m_bookType; // 51
    bool m_regionMagnification = false; // 52
    wxString m_synthesizeSpreads; // 53
    wxString m_pagesPerSpread; // 54
    bool m_openToSpread = false; // 55
    bool m_showBinding = true; // 56
    bool m_writeImageAsBackground = false; // 57
    wxString m_coverHtml; // 58
    wxString m_coverImageStyle; // 59
    wxString m_narrationHighlightingClass; // 60
    bool m_generateAdobePageMap = false; // 61
    bool m_generatePageList = false; // 62
    wxString m_kindleGenLocale; // 63
    // A block written while this is empty or "(none)" has no record for it. Reading that block
    // into an object that already has a value keeps the old value, so load into a fresh object
    // when the absence matters.
    wxString m_fontObfuscation; // 64
    wxString m_navMapTopBookmark; // 65

    // Not stored.
    bool m_xmlDeclaration = true;
    int m_compressionLevel = -1;
    // Empty means that no talking-book version is set; there is no separate flag to keep in step.
    wxString m_talkingBookVersion;
    wxString m_packagePrefix;
    wxString m_metadataAttributes;
    // The parts around the image aren't stored, though m_coverHtml is. Reading a block can thus
    // replace the cover HTML and leave these two as they were.
    wxString m_coverHtmlBeforeImage;
    wxString m_coverHtmlAfterImage;
};
