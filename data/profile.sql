-- The empty profile database ("profile.db" in each profile folder), built into
-- toviData by tools/toviDbTemplateGen. Column names are those the rest of the
-- program reads and writes. The ID columns are INTEGER PRIMARY KEY, so the table's own
-- b-tree is their index. Dates are ISO text, so comparisons and ORDER BY on
-- the text follow the calendar; the CHECK rejects any other form.
-- user_version numbers this schema; application_id ("Tovi") marks the file as
-- ours. A database of an older version is brought up to this one when it is
-- opened (CToviDatabase's upgrade steps, which must end in the same tables as
-- this file): raise user_version here and add the step there together.

PRAGMA page_size = 4096;
PRAGMA application_id = 1416590953;
PRAGMA user_version = 3;

CREATE TABLE StatsItem (
    StatsItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    StatsItemDate TEXT
        CHECK (StatsItemDate IS NULL
               OR StatsItemDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
    StatsItemName TEXT,
    StatsItemValue REAL,
    StatsItemCategory INTEGER,
    StatsItemGroup TEXT,
    StatsItemStorage TEXT
);

CREATE INDEX StatsItemDateIndex ON StatsItem (StatsItemDate);

CREATE TABLE EventItem (
    EventItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    EventItemIdentifier TEXT,
    EventItemData TEXT
);

CREATE INDEX EventItemIdentifierIndex ON EventItem (EventItemIdentifier);

-- Version 2: the day journal, one plain-text note per calendar day.
CREATE TABLE DayJournal (
    JournalDate TEXT PRIMARY KEY NOT NULL
        CHECK (JournalDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),
    JournalText TEXT NOT NULL
);

-- Version 3: the rows of one statistic item in date order, as reports read
-- them (name, group and storage select the item; the dates its range).
CREATE INDEX StatsItemReportIndex
    ON StatsItem (StatsItemName, StatsItemGroup, StatsItemStorage, StatsItemDate);
