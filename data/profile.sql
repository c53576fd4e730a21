-- The empty profile database ("profile.db" in each profile folder), built into
-- toviData by tools/toviDbTemplateGen. Column names are those the rest of the
-- program reads and writes. The ID columns are INTEGER PRIMARY KEY, so the table's own
-- b-tree is their index. Dates are ISO text, so comparisons and ORDER BY on
-- the text follow the calendar; the CHECK rejects any other form.
-- user_version numbers this schema for later upgrades; application_id ("Tovi")
-- marks the file as ours.

PRAGMA page_size = 4096;
PRAGMA application_id = 1416590953;
PRAGMA user_version = 1;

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
