// The favorites of the builders: parts of files marked and unmarked, the
// favorites of a file's parts read back, those of deleted parts removed, and
// a damaged file left as it was.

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
        EXPECT_TRUE(workouts.GetNames("00002af9").isEmpty());
        EXPECT_EQ(toviTestRead(FavoritesPath()), damaged);
    }
}
} // namespace
