/*
 * Tests the key-value store behind QFUserData.xml, from loading through typed reads and writes to
 * saving. Values change in memory first and reach the disk through saveDataFile or when the
 * instance is destroyed. Most tests therefore write, reopen and read back, while others plant a
 * file by hand to see how odd or damaged content is taken.
 */
#include "data/QFUserDefault.h"

#include <filesystem>

#include "DataTestSupport.h"

namespace {

using data_test::readFile;
using data_test::writeFile;

class QFUserDefaultTest : public data_test::DataTest {
protected:
    // Drops the instance (which writes the file) and opens the file again.
    QFUserDefault* reopen() {
        // Store pointers fetched earlier are dead from here on, so callers must go on with the
        // returned one.
        QFUserDefault::destroyInstance();
        return QFUserDefault::getInstance();
    }
};

TEST_F(QFUserDefaultTest, MissingFileGivesDefaultsAndSaveWritesTheDocument) {
    QFUserDefault* store = QFUserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("install_time", 7), 7);
    EXPECT_EQ(store->getStringForKey("uid", "none"), "none");
    store->setIntegerForKey("install_time", 42);
    // Holds characters that are special in XML; written raw they would spoil the document for the
    // next load.
    store->setStringForKey("uid", "a<b & c");
    ASSERT_TRUE(store->saveDataFile());

    const std::string text = readFile(inWritable("QFUserData.xml"));
    EXPECT_EQ(text.rfind("<?1.0?>", 0), 0u) << text;
    EXPECT_NE(text.find("<Root>"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');  // no terminating zero byte

    store = reopen();
    EXPECT_EQ(store->getIntegerForKey("install_time", 0), 42);
    EXPECT_EQ(store->getStringForKey("uid", ""), "a<b & c");
}

TEST_F(QFUserDefaultTest, ValuesReadBackWithTheirEncodings) {
    // The root has another name than the one the store writes, so loading must not depend on it.
    writeFile(inWritable("QFUserData.xml"),
              "<?1.0?><Whatever><upper>TRUE</upper><one>1</one><yes>true</yes>"
              "<num>12abc</num><neg> -5</neg><word>abc</word><empty></empty>"
              "<big>99999999999</big></Whatever>");
    QFUserDefault* store = QFUserDefault::getInstance();
    // Only the exact text true counts as true. TRUE and 1 are present but give false, not the
    // default, which is why the default passed is the opposite of the expected result.
    EXPECT_FALSE(store->getBoolForKey("upper", true));
    EXPECT_FALSE(store->getBoolForKey("one", true));
    EXPECT_TRUE(store->getBoolForKey("yes", false));
    // Integers are read from the front: a leading blank is skipped, 12abc gives 12, and abc gives
    // 0 instead of the default 9. A number too large stops at the int maximum.
    EXPECT_EQ(store->getIntegerForKey("num", 0), 12);
    EXPECT_EQ(store->getIntegerForKey("neg", 0), -5);
    EXPECT_EQ(store->getIntegerForKey("word", 9), 0);
    EXPECT_EQ(store->getIntegerForKey("empty", 9), 9);  // no text: the default
    EXPECT_EQ(store->getIntegerForKey("big", 0), 2147483647);

    // Doubles are written with six decimals, so 1/3 returns as 0.333333 and the rest of its
    // precision is lost.
    store->setDoubleForKey("third", 1.0 / 3.0);
    store->setFloatForKey("half", 0.5f);
    store = reopen();
    EXPECT_EQ(store->getStringForKey("third", ""), "0.333333");
    EXPECT_DOUBLE_EQ(store->getDoubleForKey("third", 0), 0.333333);
    EXPECT_FLOAT_EQ(store->getFloatForKey("half", 0), 0.5f);
}

TEST_F(QFUserDefaultTest, NewKeysAppendAndExistingKeysChangeInPlace) {
    QFUserDefault* store = QFUserDefault::getInstance();
    store->setIntegerForKey("b", 1);
    store->setIntegerForKey("a", 2);
    // Changes the value without moving the element, so b still comes before a in the file.
    store->setIntegerForKey("b", 3);
    // A blank is not allowed in an XML element name, so such a key needs its own way into the file
    // and back.
    store->setStringForKey("with space", "kept");
    ASSERT_TRUE(store->saveDataFile());
    const std::string text = readFile(inWritable("QFUserData.xml"));
    const std::size_t b = text.find("<b>3</b>");
    const std::size_t a = text.find("<a>2</a>");
    ASSERT_NE(b, std::string::npos) << text;
    ASSERT_NE(a, std::string::npos) << text;
    EXPECT_LT(b, a);
    EXPECT_EQ(reopen()->getStringForKey("with space", ""), "kept");
}

TEST_F(QFUserDefaultTest, TextValuesReadBackAfterReopening) {
    // Covers text that parsers tend to drop or misread: nothing, a lone blank, a line break,
    // markup, and the mark that ends a CDATA section and so cannot stand inside one.
    const std::string values[] = {"", " ", "]]>", "<![CDATA[]]>", "a\nb", "& <x/>"};
    QFUserDefault* store = QFUserDefault::getInstance();
    for (std::size_t i = 0; i < std::size(values); ++i)
        store->setStringForKey("k" + std::to_string(i), values[i]);
    // These two keys pass from text to empty and back, so neither the old text nor the old
    // emptiness may stay behind.
    store->setStringForKey("emptied", "text");
    store->setStringForKey("emptied", "");
    store->setStringForKey("refilled", "");
    store->setStringForKey("refilled", "x]]>y");
    ASSERT_TRUE(store->saveDataFile());

    store = reopen();
    // The default differs from each stored value, so an empty string that comes back was really
    // stored.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(store->getStringForKey("k" + std::to_string(i), "default"), values[i])
            << "value " << i;
    EXPECT_EQ(store->getStringForKey("emptied", "default"), "");
    EXPECT_EQ(store->getStringForKey("refilled", "default"), "x]]>y");
    EXPECT_EQ(store->getStringForKey("never set", "default"), "default");
}

TEST_F(QFUserDefaultTest, DamagedFileIsReplacedByAFreshDocument) {
    writeFile(inWritable("QFUserData.xml"), "this is <not xml");
    QFUserDefault* store = QFUserDefault::getInstance();
    // The damaged file is already gone after opening, before anything is saved.
    EXPECT_FALSE(exists("QFUserData.xml"));
    EXPECT_EQ(store->getIntegerForKey("x", 5), 5);
    store->setIntegerForKey("x", 1);
    ASSERT_TRUE(store->saveDataFile());
    EXPECT_EQ(reopen()->getIntegerForKey("x", 0), 1);
}

TEST_F(QFUserDefaultTest, DirectoryInPlaceOfTheFileIsLeftAloneAndSaveFails) {
    std::filesystem::create_directory(inWritable("QFUserData.xml"));
    QFUserDefault* store = QFUserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("x", 5), 5);
    // The change is accepted in memory; only the save reports the failure. Unlike a damaged file,
    // the directory is not removed.
    store->setIntegerForKey("x", 1);
    EXPECT_FALSE(store->saveDataFile());
    EXPECT_TRUE(std::filesystem::is_directory(inWritable("QFUserData.xml")));
}

}  // namespace
