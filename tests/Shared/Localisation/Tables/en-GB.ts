<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Localizable</name>
    <message>
        <source>greeting</source>
        <translation>Hello, mate</translation>
    </message>
</context>
</TS>
