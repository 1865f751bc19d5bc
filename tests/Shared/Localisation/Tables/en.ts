<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>greeting</source>
        <translation>Hello</translation>
    </message>
    <message>
        <source>only.en</source>
        <translation>Only English</translation>
    </message>
    <message>
        <source>same.key</source>
        <translation>same.key</translation>
    </message>
</context>
</TS>
