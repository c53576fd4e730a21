<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CToviHelpWindow</name>
    <message numerus="yes">
        <source>%n pages found:</source>
        <translation>
            <numerusform>%n page found:</numerusform>
            <numerusform>%n pages found:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviLibrary</name>
    <message numerus="yes">
        <source>%n items selected.</source>
        <translation>
            <numerusform>%n item selected.</numerusform>
            <numerusform>%n items selected.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviListCtrl</name>
    <message numerus="yes">
        <source>%n more...</source>
        <translation>
            <numerusform>%n more...</numerusform>
            <numerusform>%n more...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviPictureDlg</name>
    <message numerus="yes">
        <source>%n pictures chosen: each takes its title from its file name and its date from the day it was taken.</source>
        <translation>
            <numerusform>%n picture chosen: it takes its title from its file name and its date from the day it was taken.</numerusform>
            <numerusform>%n pictures chosen: each takes its title from its file name and its date from the day it was taken.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>toviAlbumPages</name>
    <message numerus="yes">
        <source>Contains %n images</source>
        <translation>
            <numerusform>Contains %n image</numerusform>
            <numerusform>Contains %n images</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>toviCalendarPage</name>
    <message numerus="yes">
        <source>%n Days selected</source>
        <translation>
            <numerusform>%n Day selected</numerusform>
            <numerusform>%n Days selected</numerusform>
        </translation>
    </message>
</context>
</TS>
