#pragma once

// Result of every library operation; 0 is success. The numeric values are
// stable: they are compared against literals by callers and shown in messages.
enum toviError : int
{
    toviSuccess = 0,
    toviErrUnexpected = 1,         // unexpected failure caught as an unknown exception
    toviErrCom = 2,                // the XML/DOM or database object could not be created
    toviErrXslLoad = 3,            // an XSL style sheet could not be loaded
    toviErrXmlInvalid = 4,         // XML input not well-formed or not valid
    toviErrFileOpen = 5,           // a file could not be created or opened
    toviErrFlush = 6,              // flushing a mapped view failed
    toviErrNotOpen = 7,            // flush asked of a file that is not open
    toviErrStillOpen = 8,          // delete asked of a file that is still open
    toviErrMapping = 9,            // the file to be securely deleted could not be mapped
    toviErrRename = 10,            // a rename step of the secure delete failed
    toviErrNotInitialized = 11,    // cipher used before Init
    toviErrKeyLength = 12,         // cipher key length not 128, 192 or 256 bits
    toviErrNoKey = 13,             // cipher key missing
    toviErrNoBuffer = 14,          // cipher input or output buffer missing
    toviErrNoIv = 15,              // cipher initialisation vector missing
    toviErrMode = 16,              // cipher mode not 1 or 2
    toviErrLength = 17,            // cipher length below 1
    toviErrNoPaths = 18,           // application or data folder unknown
    toviErrEmptyLogin = 19,        // empty login name given to the path builder
    toviErrNoProfile = 20,         // no profile exists / empty collection
    toviErrProfileExists = 21,     // a profile with this login name already exists
    toviErrUnknownProfile = 22,    // no profile with this login name
    toviErrCorruptFile = 23,       // file size is not a multiple of the record size
    toviErrDbTemplate = 25,        // the empty profile database could not be loaded
    toviErrDbEmptyConnection = 26, // database connect with an empty connection string
    toviErrDb = 27,                // database operation failed; description kept
    toviErrDbEmptyCommand = 28,    // database execute with an empty command text
    toviErrTransform = 29,         // an XSL transformation failed
    toviErrCancelled = 30,         // the login dialog was cancelled
    toviErrAlreadyLoggedIn = 31,   // log-in asked while a user is already logged in
};
