// The shell's file operations as the browser runs them, and the check that
// a name is free.
#include "controls/browser/file_operations.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "browser_fixture.h"

using namespace vorn;
using namespace browser_test;

// The steps feed each other: the copy leaves one.jpg in place, entry 3 renames it to two.jpg in
// the same folder, and entry 2 moves two.jpg into target.
TEST(FileOperations, CopyMoveAndRenameThroughTheTable) {
    DiskFolder folder;
    const std::string source = folder.file("one.jpg", 5);
    const std::string target = folder.folder("target");
    EXPECT_TRUE(DoFileOperation(FileOpTable[0], source, target));
    EXPECT_TRUE(exists(target + "one.jpg"));
    EXPECT_TRUE(exists(source));
    EXPECT_TRUE(DoFileOperation(FileOpTable[3], source, folder.path() + "two.jpg"));
    EXPECT_FALSE(exists(source));
    EXPECT_TRUE(exists(folder.path() + "two.jpg"));
    EXPECT_TRUE(DoFileOperation(FileOpTable[2], folder.path() + "two.jpg", target));
    EXPECT_TRUE(exists(target + "two.jpg"));
    // Two sources in one list, copied together.
    folder.file("four.jpg");
    folder.file("three.jpg");
    // Several sources go as one string, each path ended by a null and the whole list by a second
    // one, the form the shell's file operations read.
    const std::string list = folder.path() + "four.jpg" + '\0' + folder.path() + "three.jpg" + '\0';
    EXPECT_TRUE(DoFileOperation(FileOpTable[0], list, target));
    EXPECT_TRUE(exists(target + "four.jpg"));
    EXPECT_TRUE(exists(target + "three.jpg"));
}

TEST(FileOperations, FileDirExistsNamesWhatIsInTheWay) {
    DiskFolder folder;
    folder.file("here.jpg");
    folder.folder("Sub");
    MessageBoxRecorder boxes;
    EXPECT_TRUE(FileDirExists(folder.path() + "here.jpg"));
    // A differently cased name with a trailing backslash still finds Sub; the recorded message
    // below names it as given, without the backslash.
    EXPECT_TRUE(FileDirExists(folder.path() + "sub\\"));
    EXPECT_FALSE(FileDirExists(folder.path() + "free.jpg"));
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"\"here.jpg\" already exists !", "\"sub\" already exists !"}));
    EXPECT_TRUE(HasInvalidNameChar("a/b"));
    EXPECT_TRUE(HasInvalidNameChar("x:y"));
    // Semicolons, commas and plus signs are allowed in a name.
    EXPECT_FALSE(HasInvalidNameChar("semi;colon, plus+.jpg"));
}
