// Shared by the e-book reader targets: small EPUB 2 and EPUB 3 books made by the generator, whose
// archives and package files are the seeds.
#pragma once
#include "workfolder.h"

#include "ebook/writer/epubwriter.h"

#include <string>

// Generates the book of the version into a fresh folder below the name's work folder; the folder of the
// working files (OPS inside it holds the package documents) and the archive path come back.
inline bool qmFuzzMakeSeedBook(const std::string& name, const char* version, std::string& workFolder,
                               std::string& archive)
{
    const std::string project = qmFuzzWorkFolder(name) + "/book" + version;
    std::filesystem::create_directories(project);
    qmFuzzWriteFile(project + "/chapter1.xhtml",
                    std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html xmlns=\"http://www.w3.org/1999/"
                                "xhtml\"><head><title>One &amp; only</title></head><body><h1>One</h1>"
                                "<p>Rain.</p></body></html>\n"));
    qmFuzzWriteFile(project + "/chapter2.xhtml",
                    std::string("<html><head><title>$title</title></head><body><h2>Two</h2></body></html>\n"));
    ebEpubWriter writer;
    ebFileLocations& locations = writer.GetFileLocations();
    locations.SetProjectFolder(project);
    locations.SetWorkingFolder(wxS("work"));
    locations.SetOutputFile(wxS("book.epub"));
    locations.SetStyleSheet(wxS("style.css"));
    ebHtmlFile one(wxS("chapter1.xhtml"));
    one.SetTitle(wxS("One"));
    locations.GetFiles().Add(one);
    ebHtmlFile two(wxS("chapter2.xhtml"));
    two.SetTitle(wxS("Two"));
    two.SetLevel(2);
    locations.GetFiles().Add(two);
    writer.GetOptions().SetEpubVersionText(version);
    writer.GetOptions().SetGenerateEpub(true);
    writer.GetOptions().SetGenerateCss(true);
    writer.GetOptions().SetGeneratePageList(true);
    writer.GetPageMap().GetPageNames().Add(wxS("i"));
    writer.GetPageMap().GetPageTargets().Add(wxS("chapter1.xhtml#p1"));
    writer.GetBasicInfo().SetTitle(wxS("Seeds"));
    writer.GetBasicInfo().SetAuthor(wxS("Ann Writer"));
    writer.GetBasicInfo().SetIdentifier(wxS("urn:uuid:00000000-0000-0000-0000-000000000001"));
    writer.SetFixedTime(wxDateTime(1, wxDateTime::Jan, 2020, 12, 0, 0));
    if (!writer.Generate())
        return false;
    workFolder = project + "/work";
    archive = project + "/book.epub";
    return true;
}
