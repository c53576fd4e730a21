// The favorites of the builders: parts of files marked and unmarked, the
// favorites of a file's parts read back, those of deleted parts and files
// removed, and a damaged file left as it was.

#include "CToviFavorites.h"
#include "builderTestSupport.h"

namespace
{
class Favorites : public BuilderProfile
{
protected:
    // The favorites file's entries "id name type".
    QStringList Entries() const
    {
        QStringList rows;
        for (const QString& row : childAttributes(FavoritesPath(), "item"))
            rows << QString(row).remove("id=").remove("name=").remove("type=");
        return rows;
    }
};

TEST_F(Favorites, ToggleAddsAndRemovesTheOnePart)
{
    CToviFavorites workouts(login, toviModuleWorkout);
    CToviFavorites diets(login, toviModuleDiet);
    bool favorite = false;
    // Names that would break a selection path or markup.
    const QString odd = QStringLiteral("Tom's \"A\" & <B>");
    ASSERT_TRUE(workouts.Toggle("00002af9", odd, favorite)) << workouts.GetLastError();
    EXPECT_TRUE(favorite);
    ASSERT_TRUE(workouts.Toggle("00002af9", "Workout B", favorite));
    ASSERT_TRUE(diets.Toggle("00002af9", odd, favorite));
    ASSERT_TRUE(workouts.Toggle("00002afa", odd, favorite));
    EXPECT_EQ(Entries(), QStringList({"00002af9 " + odd + " workout", "00002af9 Workout B workout",
                                      "00002af9 " + odd + " diet", "00002afa " + odd + " workout"}));
    EXPECT_EQ(workouts.GetNames("00002af9"), QSet<QString>({odd, "Workout B"}));
    EXPECT_EQ(diets.GetNames("00002af9"), QSet<QString>{odd});
    EXPECT_TRUE(workouts.GetNames("00002afb").isEmpty());

    ASSERT_TRUE(workouts.Toggle("00002af9", odd, favorite));
    EXPECT_FALSE(favorite);
    EXPECT_EQ(workouts.GetNames("00002af9"), QSet<QString>{"Workout B"});
    EXPECT_EQ(diets.GetNames("00002af9"), QSet<QString>{odd});

    // Toggling each one twice leaves the file as it was (an empty root).
    for (const auto& [favorites, id, name] :
         {std::tuple{&workouts, "00002af9", QString("Workout B")}, std::tuple{&diets, "00002af9", odd},
          std::tuple{&workouts, "00002afa", odd}})
        ASSERT_TRUE(favorites->Toggle(id, name, favorite));
    EXPECT_TRUE(Entries().isEmpty());
    CToviXmlDocument after;
    ASSERT_TRUE(after.Load(FavoritesPath()));
    EXPECT_EQ(after.AsNode().Name(), "favorites");
    EXPECT_EQ(after.AsNode().NumNodes(), 0);
}

TEST_F(Favorites, DeletedPartsLoseTheirFavorites)
{
    CToviFavorites workouts(login, toviModuleWorkout);
    bool favorite = false;
    for (const char* name : {"Workout A", "Workout B", "Workout C"})
        ASSERT_TRUE(workouts.Toggle("00002af9", name, favorite));
    ASSERT_TRUE(workouts.Toggle("00002afa", "Workout A", favorite));
    CToviFavorites(login, toviModuleDiet).Toggle("00002af9", "Workout A", favorite);

    toviTestSaveCounter saves(toviTestProfileFolder(login));
    EXPECT_TRUE(workouts.RemoveNames("00002af9", {}));
    EXPECT_TRUE(workouts.RemoveNames("00002af9", {"Workout X"}));
    EXPECT_EQ(saves.Count("favorites.xml"), 0);
    EXPECT_TRUE(workouts.RemoveNames("00002af9", {"Workout A", "Workout C"}));
    EXPECT_EQ(saves.Count("favorites.xml"), 1);
    EXPECT_EQ(Entries(), QStringList({"00002af9 Workout B workout", "00002afa Workout A workout",
                                      "00002af9 Workout A diet"}));
}

// Toggling a part twice gives back the very bytes of the file, whatever the
// part's name holds and whatever the file held before.
TEST_F(Favorites, ToggledTwiceLeavesTheFileByteEqual)
{
    const QString names[] = {QStringLiteral("Workout A"), QStringLiteral("O'Brien's ]]> <meal>"),
                             QStringLiteral("\"&amp;\" Zoë \u4e2d\U0001F600 \t end ")};
    CToviFavorites workouts(login, toviModuleWorkout);
    bool favorite = false;
    for (const QString& name : names)
    {
        SCOPED_TRACE(name.toStdString());
        for (const char* id : {"00002af9", "00002afa"})
        {
            const QByteArray before = toviTestRead(FavoritesPath());
            ASSERT_TRUE(workouts.Toggle(id, name, favorite)) << workouts.GetLastError();
            EXPECT_TRUE(favorite);
            EXPECT_TRUE(workouts.GetNames(id).contains(name));
            ASSERT_TRUE(workouts.Toggle(id, name, favorite));
            EXPECT_FALSE(favorite);
            EXPECT_FALSE(workouts.GetNames(id).contains(name));
            EXPECT_EQ(QString::fromLatin1(toviTestRead(FavoritesPath())), QString::fromLatin1(before));
            // Kept for the next round, so the file is not empty then.
            ASSERT_TRUE(workouts.Toggle(id, name, favorite));
        }
        EXPECT_TRUE(workouts.GetNames("00002af9").contains(name));
    }
}

// Deleting a file drops the favorites of its parts in its own module, and
// nothing else; a file without favorites leaves the favorites unwritten.
TEST_F(Favorites, RemoveFileDropsThatFilesFavoritesOnly)
{
    CToviFavorites workouts(login, toviModuleWorkout);
    bool favorite = false;
    for (const auto& [id, name] : {std::pair{"00002af9", "Workout A"}, std::pair{"00002afa", "Workout A"},
                                   std::pair{"00002af9", "O'Brien's ]]> <meal>"}})
        ASSERT_TRUE(workouts.Toggle(id, name, favorite));
    ASSERT_TRUE(CToviFavorites(login, toviModuleDiet).Toggle("00002af9", "Meal 1", favorite));

    toviTestSaveCounter saves(toviTestProfileFolder(login));
    EXPECT_TRUE(workouts.RemoveFile("00002afb"));
    EXPECT_EQ(saves.Count("favorites.xml"), 0);
    EXPECT_TRUE(workouts.RemoveFile("00002af9"));
    EXPECT_EQ(saves.Count("favorites.xml"), 1);
    EXPECT_EQ(Entries(), QStringList({"00002afa Workout A workout", "00002af9 Meal 1 diet"}));
    EXPECT_TRUE(workouts.RemoveFiles({"00002afa", "00002afc"}));
    EXPECT_EQ(Entries(), QStringList({"00002af9 Meal 1 diet"}));
}

TEST_F(Favorites, ADamagedFileIsLeftAsItWas)
{
    for (const QByteArray& damaged : {QByteArray("not xml"), kDecl + "<library>\n</library>\n"})
    {
        SCOPED_TRACE(damaged.constData());
        ASSERT_TRUE(toviTestWrite(FavoritesPath(), damaged));
        CToviFavorites workouts(login, toviModuleWorkout);
        bool favorite = false;
        EXPECT_FALSE(workouts.Toggle("00002af9", "Workout A", favorite));
        EXPECT_TRUE(workouts.GetLastError().startsWith("The favorites could not be read."))
            << workouts.GetLastError();
        EXPECT_FALSE(workouts.RemoveNames("00002af9", {"Workout A"}));
        EXPECT_FALSE(workouts.RemoveFile("00002af9"));
        EXPECT_TRUE(workouts.GetNames("00002af9").isEmpty());
        EXPECT_EQ(toviTestRead(FavoritesPath()), damaged);
    }
}
} // namespace
