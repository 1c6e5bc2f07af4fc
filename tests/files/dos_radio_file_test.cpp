#include "files/dos_radio_file.h"

#include <cstring>

#include "model/radio_file_header.h"
#include "files/radio_file_writer.h"
#include "files_fixture.h"
#include "model/image_map.h"
#include "support/file_bytes.h"

namespace {

class DosRadioFileTest : public FilesTest {
  protected:
    // An image that holds every byte value, with a radio comment.
    Bytes SampleImage() const {
        Bytes image(layout::kImageSize);
        for (int i = 0; i < layout::kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7);
        std::memcpy(&image[layout::kSettingsComment], "W1AW  Newington ", 16);
        return image;
    }
    Bytes ReadBack(const std::string& path) {
        Bytes block(layout::kBlockSize, 0xee);
        EXPECT_EQ(radio->ReadRadioFile(nullptr, block.data(), path), 1);
        return block;
    }
    // The head of a DOS file followed by data characters, padded to the length that is read.
    static std::string DosText(const std::string& data, char padding = '0') {
        std::string text = "18930001" + std::string(21, ' ') + data;
        text.resize(kDosFileLength, padding);
        return text;
    }
};

TEST_F(DosRadioFileTest, IsWrittenInTheLayoutItIsReadIn) {
    const Bytes image = SampleImage();
    const std::string text = EncodeDosFile(image.data(), "18930001");
    ASSERT_EQ(text.size(), 4493u);
    EXPECT_EQ(text.substr(0, 29), "18930001\r\n#W1AW  Newington \r\n");
    // Each line: the image offset and the count 32, then the bytes, high half first.
    EXPECT_EQ(text.substr(29, 14), "00002000070E15");
    EXPECT_EQ(text.substr(29 + 72, 6), "002020");
    EXPECT_EQ(text.substr(29 + 61 * 72, 6), "07A020");
    EXPECT_EQ(text.substr(29 + 70, 2), "\r\n");
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF\r\n", 29), std::string::npos);
}

TEST_F(DosRadioFileTest, AWrittenFileReadsBackToTheSameImageWithANewHeader) {
    Bytes block(layout::kBlockSize, 0x33);  // names, comments and summary are not carried
    const Bytes image = SampleImage();
    std::memcpy(ImageOf(block.data()), image.data(), image.size());
    const std::string path = PathOf("radio.kvf");
    ASSERT_EQ(WriteRadioFile(*radio, nullptr, block.data(), path, RadioFileForm::Dos), 1);

    const Bytes read = ReadBack(path);
    EXPECT_EQ(ImageIn(read), image);
    Bytes expected(layout::kBlockSize, 0);
    WriteNewHeader(expected.data());
    std::memcpy(ImageOf(expected.data()), image.data(), image.size());
    EXPECT_EQ(read, expected);
}

TEST_F(DosRadioFileTest, LinePrefixesAreSkippedWhateverTheyHold) {
    std::string text = EncodeDosFile(SampleImage().data(), "18930001");
    for (std::size_t line = 29; line < text.size(); line += 72) text.replace(line, 6, "xy#%zz");
    EXPECT_EQ(ImageIn(ReadBack(WriteFile("odd-prefixes.kvf", text))), SampleImage());
}

TEST_F(DosRadioFileTest, OnlyTheFirst4493CharactersAreRead) {
    std::string text = EncodeDosFile(SampleImage().data(), "18930001");
    text += "0000201111111111\r\n";
    EXPECT_EQ(ImageIn(ReadBack(WriteFile("longer.kvf", text))), SampleImage());
}

TEST_F(DosRadioFileTest, ACarriageReturnCountsOnlyWhereAPairStarts) {
    // "A\r" is a pair; the "\n" that follows starts the next one. With no line end at a pair
    // boundary, the prefix is skipped once and the data runs on past the image's end, which
    // is cut off there rather than spilling into the names.
    const Bytes block = ReadBack(WriteFile("shifted.kvf", DosText("PPPPPPA\r\nBCD", '1')));
    const Bytes image = ImageIn(block);
    EXPECT_EQ(Hex(image.data(), 4), "a0 0b cd 11");
    EXPECT_EQ(image.back(), 0x11);
    EXPECT_EQ(Bytes(block.begin() + layout::kImageOffset + layout::kImageSize, block.end()),
              Bytes(layout::kBlockSize - layout::kImageOffset - layout::kImageSize, 0));
}

TEST_F(DosRadioFileTest, LettersReadInEitherCaseAndOtherCharactersAsZero) {
    // ".\r" is a pair of two characters outside the alphabet, not a line end.
    const std::string data = "000000abEfG7z .\r\n12345";
    const Bytes image = ImageIn(ReadBack(WriteFile("letters.kvf", DosText(data))));
    EXPECT_EQ(Hex(image.data(), 8), "ab ef 07 00 00 01 23 45");
}

}  // namespace
