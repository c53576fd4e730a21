<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CToviCalendarCtrl</name>
    <message>
        <source>+%1 more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CToviEditEx</name>
    <message>
        <source>Unacceptable Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This field cannot contain: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CToviHeaderBar</name>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CToviListCtrl</name>
    <message numerus="yes">
        <source>%n more...</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CToviPropCtrl</name>
    <message>
        <source>This value cannot be changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CToviPropDelegate</name>
    <message>
        <source>This value cannot be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value Not Accepted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CToviPropTimeEditor</name>
    <message>
        <source>Enter the duration as hh:mm:ss: hours from 00 to 99, minutes and seconds from 00 to 59.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
