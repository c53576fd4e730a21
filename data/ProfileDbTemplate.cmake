# The empty profile database that CToviDatabase::CreateProfileDb copies into a
# new profile: built from profile.sql by toviDbTemplateGen (sqlite3 C API) and
# compiled into toviData as the resource ":/toviData/profile.db".
# Included from data/CMakeLists.txt after the toviData target.
add_executable(toviDbTemplateGen tools/toviDbTemplateGen.cpp)
target_link_libraries(toviDbTemplateGen PRIVATE PkgConfig::SQLITE3)

set(tovi_db_template_dir ${CMAKE_CURRENT_BINARY_DIR}/template)
add_custom_command(OUTPUT ${tovi_db_template_dir}/profile.db
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tovi_db_template_dir}
    COMMAND toviDbTemplateGen ${CMAKE_CURRENT_SOURCE_DIR}/profile.sql ${tovi_db_template_dir}/profile.db
    DEPENDS toviDbTemplateGen ${CMAKE_CURRENT_SOURCE_DIR}/profile.sql
    COMMENT "Building the empty profile database"
    VERBATIM)
qt_add_resources(toviData toviDataDb
    PREFIX /toviData
    BASE ${tovi_db_template_dir}
    FILES ${tovi_db_template_dir}/profile.db)
