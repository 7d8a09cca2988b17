/*
 * Checks the byte form of picture and object set variants and how their copies share data. The
 * helpers build the expected bytes by hand, while Write and Read push a variant through the
 * typed-variant functions, so the same literal bytes can test both directions. Sets are changed
 * through wxObjectSetVariant, an accessor that points at a wxVariant and works on it in place.
 * Images are made in memory and told apart by their red value; one is saved to a temporary
 * directory to be loaded by path.
 */
#include "values/objectset.h"
#include "values/picturevariant.h"
#include "foundation/files/datastreams.h"
#include "streambytes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace
{
// Gives the stream form of a string: its byte count in four bytes, lowest first, then the bytes
// without a terminator. "pic" becomes 03 00 00 00 70 69 63, and an empty string is four zero
// bytes.
std::string SetsStr(const std::string& text)
{
    std::string out(4, '\0');
    // Byte i takes bits 8*i to 8*i+7 of the length, so 300 (0x12C) would give 2C 01 00 00 whatever
    // the byte order of the machine.
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((text.size() >> (8 * i)) & 0xFF);
    return out + text;
}

// A typed variant starts with its type name and then its own name, both as counted strings.
// Callers append the payload.
std::string SetsHead(const std::string& type, const std::string& name)
{
    return SetsStr(type) + SetsStr(name);
}

// One flat colour, so that reading a single red value is enough to recognise the image after a
// lossless PNG round trip.
wxImage SmallImage(unsigned char red)
{
    wxImage image(4, 3);
    image.SetRGB(wxRect(0, 0, 4, 3), red, 20, 30);
    return image;
}

// Wraps raw bytes without decoding them, so they need not form a real picture. The array is left
// to the block after SetData; this function does not delete it.
wxImageBlock BlockOf(const std::string& bytes, int type)
{
    wxImageBlock block;
    unsigned char* data = new unsigned char[bytes.size()];
    memcpy(data, bytes.data(), bytes.size());
    block.SetData(data, bytes.size());
    block.SetImageType(type);
    return block;
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a failed write
// the bytes written so far are still returned and compared.
std::string Write(const wxVariant& v)
{
    ByteWriter writer;
    EXPECT_TRUE(wxWriteTypedVariant(v, writer.stream, writer.data));
    return writer.Bytes();
}

// Also requires the reader to stand at the end, which catches a read that leaves bytes behind
// although the value looks right.
wxVariant Read(const std::string& bytes)
{
    ByteReader reader(bytes);
    wxVariant v;
    EXPECT_TRUE(wxReadTypedVariant(v, reader.stream, reader.data));
    EXPECT_TRUE(reader.AtEnd());
    return v;
}

// An object with a name and an optional picture.
wxVariant* NewObject(const wxString& name)
{
    // An object is a list variant whose members are its properties. Callers hand the pointer to
    // AddObject and do not delete it afterwards.
    wxVariant* object = new wxVariant(wxVariantList(), "object");
    wxSetVariantListPropertyString(*object, "Name", name);
    return object;
}
}

// After the head, a picture is stored as a four-byte image type, a four-byte data size and the
// data. An empty picture has FF in all four type bytes and a size of 0.
TEST(PictureVariant, StreamFormAndEquality)
{
    wxVariant empty;
    wxMakeEmptyPictureVariant(empty, "pic");
    EXPECT_EQ(Hex(SetsHead("image", "pic") + Bytes("FF FF FF FF 00 00 00 00")), Hex(Write(empty)));
    wxVariant readEmpty = Read(SetsHead("image", "pic") + Bytes("FF FF FF FF 00 00 00 00"));
    ASSERT_NE(nullptr, wxGetPictureVariantData(readEmpty));
    EXPECT_FALSE(wxGetPictureVariantData(readEmpty)->GetImageBlock().Ok());
    EXPECT_EQ("pic", readEmpty.GetName());

    wxVariant three;
    wxMakePictureVariant(three, BlockOf("\xAA\xBB\xCC", 15), "p");
    // Type 15 is stored as 0F 00 00 00 and size 3 as 03 00 00 00, followed by the three data
    // bytes.
    const std::string bytes = SetsHead("image", "p") + Bytes("0F 00 00 00 03 00 00 00 AA BB CC");
    EXPECT_EQ(Hex(bytes), Hex(Write(three)));
    EXPECT_TRUE(Read(bytes) == three);

    // Reading into a variant that held something else still consumes the bytes, so the next record reads.
    ByteReader reader(bytes + SetsHead("long", "n") + Bytes("07 00 00 00 00 00 00 00"));
    wxVariant target(wxString("text"), "old");
    ASSERT_TRUE(wxReadTypedVariant(target, reader.stream, reader.data));
    EXPECT_TRUE(wxIsPictureVariant(target));
    // The long starts right behind the last picture byte, so getting 7 shows that the first read
    // took neither too few bytes nor too many.
    ASSERT_TRUE(wxReadTypedVariant(target, reader.stream, reader.data));
    EXPECT_EQ(7, target.GetLong());

    // Same size, other bytes: different pictures.
    wxVariant other;
    wxMakePictureVariant(other, BlockOf("\xAA\xBB\xCD", 15), "p");
    EXPECT_FALSE(other == three);
    EXPECT_FALSE(three == wxVariant(wxString("x")));
    // A null variant and one of another type both give a null pointer, so callers can use the
    // result as a type test.
    EXPECT_EQ(nullptr, wxGetPictureVariantData(wxVariant()));
    EXPECT_EQ(nullptr, wxGetPictureVariantData(wxVariant(wxString("x"))));
    EXPECT_EQ("image", wxCreateVariantOfType("image").GetType());

    // A truncated picture is damage, not an empty picture.
    ByteReader broken(SetsHead("image", "p") + Bytes("0F 00 00 00 09 00 00 00 AA"));
    wxVariant v;
    wxNamedValueRead status;
    EXPECT_FALSE(wxReadVariantCheckEnd(v, broken.stream, broken.data, &status));
    EXPECT_EQ(wxNAMEDVALUE_DAMAGED, status);
}

// A picture holds an encoded block and a decoded image. The steps below put the two out of step on
// purpose to see which one each call relies on.
TEST(PictureVariant, ImagesAndCopies)
{
    wxVariant picture;
    wxMakePictureVariantFromImage(picture, SmallImage(200), "photo", wxBITMAP_TYPE_PNG);
    wxPictureVariantData* data = wxGetPictureVariantData(picture);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(15, data->GetImageBlock().GetImageType());
    EXPECT_TRUE(data->GetImage().IsOk());

    // Without force a valid cache is kept; with force the block is decoded again.
    data->SetImageBlock(wxImageBlock());
    EXPECT_TRUE(data->LoadImage());
    EXPECT_FALSE(data->LoadImage(true));
    ASSERT_TRUE(data->SetImage(SmallImage(10), wxBITMAP_TYPE_PNG));
    // Drops the decoded image but keeps the block, so EnsureImage has to decode. Red 10 comes back
    // exactly because PNG is lossless.
    data->GetImage() = wxImage();
    ASSERT_TRUE(data->EnsureImage());
    EXPECT_EQ(10, data->GetImage().GetRed(0, 0));

    // Copy-on-write: a changed copy leaves the first picture alone.
    wxVariant copy(picture);
    // Copying a wxVariant shares its data, so without this call the SetImage below would change
    // the first picture too.
    wxVariantAllocExclusive(copy);
    ASSERT_TRUE(wxGetPictureVariantData(copy)->SetImage(SmallImage(99), wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(copy == picture);
    EXPECT_EQ(10, wxGetPictureVariantData(picture)->GetImage().GetRed(0, 0));
}

// A set is stored as a two-byte count, lowest byte first, followed by its objects as complete
// typed variants, each with a head of its own.
TEST(ObjectSet, StreamForm)
{
    wxVariant set;
    wxMakeObjectSetVariant(set);
    set.SetName("s");
    EXPECT_EQ(Hex(SetsHead("objectset", "s") + Bytes("00 00")), Hex(Write(set)));

    wxObjectSetVariant access(&set);
    access.AddObject(NewObject("first"));
    access.AddObject(NewObject("second"));
    // The picture goes to the second object, so the first keeps a single property. The count 01 00
    // in the expected start depends on that.
    ASSERT_TRUE(access.SetObjectPropertyFromImage(1, "Picture", SmallImage(50), wxBITMAP_TYPE_PNG));
    const std::string bytes = Write(set);
    const std::string start = SetsHead("objectset", "s") + Bytes("02 00") + SetsHead("list", "object") + Bytes("01 00") +
                              SetsHead("string", "Name") + SetsStr("first");
    // Compares just the start, since the PNG bytes further on depend on the encoder and not on
    // this format.
    EXPECT_EQ(Hex(start), Hex(bytes.substr(0, start.size())));
    wxVariant read = Read(bytes);
    EXPECT_TRUE(read == set);
    wxObjectSetVariant readAccess(&read);
    EXPECT_EQ(2, readAccess.GetCount());
    EXPECT_EQ("second", wxGetVariantListPropertyString(*readAccess.GetObject(1), "Name"));
    EXPECT_TRUE(readAccess.GetObjectPropertyImage(1, "Picture"));
    EXPECT_EQ(50, readAccess.GetObjectPropertyPicture(1, "Picture")->GetRed(1, 1));

    // Reading over a text replaces it by the set; a count beyond the input is damage.
    ByteReader reader(bytes);
    wxVariant target(wxString("text"));
    ASSERT_TRUE(wxReadTypedVariant(target, reader.stream, reader.data));
    EXPECT_TRUE(wxIsObjectSetVariant(target));
    // The count FF FF claims 65535 objects, while one null record follows.
    ByteReader broken(SetsHead("objectset", "s") + Bytes("FF FF") + SetsHead("null", ""));
    EXPECT_FALSE(wxReadTypedVariant(target, broken.stream, broken.data));
    EXPECT_TRUE(wxIsDataStreamDamaged(broken.data));
}

// The copied variant shares its data at first, so the first change made through copyAccess has to
// separate the two sets.
TEST(ObjectSet, CopiesAreIndependentAndEqualityComparesObjects)
{
    wxVariant original;
    wxMakeObjectSetVariant(original);
    wxObjectSetVariant access(&original);
    access.AddObject(NewObject("a"));
    access.AddObject(NewObject("b"));

    wxVariant copy(original);
    wxObjectSetVariant copyAccess(&copy);
    EXPECT_TRUE(copy == original);
    ASSERT_TRUE(copyAccess.SetObjectPropertyString(0, "Name", "changed"));
    EXPECT_EQ("a", wxGetVariantListPropertyString(*access.GetObject(0), "Name"));
    EXPECT_FALSE(copy == original);  // same count, other content

    // The copy grows from 2 objects to 3 and shrinks to 2 again, then to none, while the original
    // keeps its 2 throughout.
    copyAccess.AddObject(NewObject("c"));
    EXPECT_TRUE(copyAccess.RemoveObject(0));
    EXPECT_EQ(2, access.GetCount());
    EXPECT_EQ(2, copyAccess.GetCount());
    EXPECT_TRUE(copyAccess.Clear());
    EXPECT_EQ(2, access.GetCount());

    // An object copy taken out earlier does not see later changes made through the set.
    wxVariant taken = access.GetObjectCopy(1);
    ASSERT_TRUE(access.SetObjectPropertyString(1, "Name", "renamed"));
    EXPECT_EQ("b", wxGetVariantListPropertyString(taken, "Name"));
    EXPECT_EQ("renamed", wxGetVariantListPropertyString(*access.GetObject(1), "Name"));
}

// Takes one set from a null variant to a filled state. The steps build on each other: the indexes
// used further down depend on the objects and properties added before.
TEST(ObjectSet, Accessors)
{
    wxVariant set;
    wxObjectSetVariant access(&set);
    // Over a null variant the accessor reports no set and a count of 0. MakeObjectSetIfNull then
    // turns that same variant into a set.
    EXPECT_FALSE(access.IsObjectSet());
    EXPECT_EQ(0, access.GetCount());
    EXPECT_TRUE(access.MakeObjectSetIfNull());
    EXPECT_TRUE(access.IsObjectSet());
    access.AddObject(NewObject("one"), true);
    access.AddObject(NewObject("two"));

    // The finders return pointers into the set and not copies, which is why the results are
    // compared with GetObject by address.
    EXPECT_EQ(access.GetObject(1), access.FindObject("Name", "two"));
    EXPECT_EQ(access.GetObject(0), access.FindObjectByValue("Name", wxVariant(wxString("one"))));
    EXPECT_EQ(nullptr, access.FindObject("Name", "three"));
    wxVariant stranger;
    EXPECT_EQ(-1, access.IndexOfObject(&stranger));
    EXPECT_EQ(1, access.IndexOfObject(access.GetObject(1)));
    EXPECT_FALSE(access.RemoveObject(5));

    ASSERT_TRUE(access.SetObjectProperty(0, "Age", wxVariant(42L, "Age")));
    // "Name" has index 0, so the property appended above must be at 1.
    EXPECT_EQ(1, access.IndexOfObjectProperty(0, "Age"));
    EXPECT_EQ(-1, access.IndexOfObjectProperty(0, "Missing"));
    EXPECT_EQ(42, access.GetObjectProperty(0, "Age")->GetLong());
    // A string set by index keeps the property's name but changes its type from long to string.
    // SetObjectPropertyAt below also takes over the name of the new value, so "Age" becomes
    // "Adult".
    EXPECT_TRUE(access.SetObjectPropertyStringAt(0, 1, "forty"));
    EXPECT_EQ("Age", access.GetObjectPropertyAt(0, 1)->GetName());
    EXPECT_EQ("forty", access.GetObjectPropertyAt(0, 1)->GetString());
    EXPECT_TRUE(access.SetObjectPropertyAt(0, 1, wxVariant(true, "Adult")));
    EXPECT_EQ("Adult", access.GetObjectPropertyAt(0, 1)->GetName());
    // An index past the end is refused, whereas an unknown name makes SetObjectProperty append.
    EXPECT_FALSE(access.SetObjectPropertyAt(0, 9, wxVariant(true)));
    EXPECT_EQ(nullptr, access.GetObjectPropertyAt(0, 9));

    // Pictures: appended when missing, replaced the second time, refused on a property of another type.
    ASSERT_TRUE(access.SetObjectPropertyFromImage(1, "Picture", SmallImage(1), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(access.SetObjectPropertyFromImage(1, "Picture", SmallImage(2), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(2, access.GetObject(1)->GetCount());
    ASSERT_NE(nullptr, access.GetObjectPropertyImageBlock(1, "Picture"));
    EXPECT_EQ(15, access.GetObjectPropertyImageBlockAt(1, 1)->GetImageType());
    EXPECT_TRUE(access.GetObjectPropertyImageAt(1, 1, true));
    EXPECT_EQ(2, access.GetObjectPropertyPictureAt(1, 1)->GetRed(0, 0));
    EXPECT_FALSE(access.SetObjectPropertyFromImage(1, "Name", SmallImage(3), wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(access.GetObjectPropertyImage(1, "Name"));

    qmTempDir dir;
    const wxString path = dir.File("p.png");
    ASSERT_TRUE(SmallImage(77).SaveFile(path, wxBITMAP_TYPE_PNG));
    // The file holds a PNG but JPEG is asked for. The block must report the requested type, 17,
    // and not the 15 of the file.
    ASSERT_TRUE(access.SetObjectPropertyImageAt(1, 1, path, wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(17, access.GetObjectPropertyImageBlock(1, "Picture")->GetImageType());

    // An accessor without a variant answers reads with 0 or -1 and refuses changes with false.
    wxObjectSetVariant none;
    EXPECT_EQ(0, none.GetCount());
    EXPECT_FALSE(none.RemoveObject(0));
    EXPECT_FALSE(none.SetObjectPropertyString(0, "a", "b"));
    EXPECT_EQ(-1, none.IndexOfObject(nullptr));
}

// The same rules for a plain list variant: setting by name replaces a property or appends it, and
// setting by index leaves the item's name alone.
TEST(ObjectSet, PropertyListHelpers)
{
    wxVariant list(wxVariantList(), "props");
    wxSetVariantListPropertyString(list, "a", "1");
    wxSetVariantListProperty(list, "b", wxVariant(2L, "b"));
    wxSetVariantListPropertyString(list, "a", "one");
    ASSERT_EQ(2u, list.GetCount());
    EXPECT_EQ("one", wxGetVariantListPropertyString(list, "a"));
    // Names are case-sensitive. An unknown name gives an empty string here and a null variant from
    // wxGetVariantListProperty.
    EXPECT_EQ("", wxGetVariantListPropertyString(list, "A"));
    EXPECT_TRUE(wxGetVariantListProperty(list, "missing").IsNull());
    EXPECT_EQ(2, wxGetVariantListItem(list, 1).GetLong());
    EXPECT_TRUE(wxGetVariantListItem(list, 2).IsNull());
    EXPECT_EQ(nullptr, wxGetVariantListItemPtr(list, -1));
    wxSetVariantListItemString(list, 1, "two");
    EXPECT_EQ("b", wxGetVariantListItem(list, 1).GetName());
    EXPECT_EQ("two", wxGetVariantListItem(list, 1).GetString());
    // The item keeps its old name "a", unlike with SetObjectPropertyAt, which takes the name from
    // the new value.
    wxSetVariantListItem(list, 0, wxVariant(3.5, "ignored"));
    EXPECT_EQ("a", wxGetVariantListItem(list, 0).GetName());
}
