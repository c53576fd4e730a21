<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <!-- Whitespace between elements is gone before the style sheet sees the
       document, so count(node()) counts elements only. -->
  <xsl:template match="/data">
    <xsl:value-of select="count(node())"/> entries, <xsl:value-of select="count(item[@readonly='0'])"/> files:
<xsl:for-each select="item[@readonly='0']">
      <xsl:sort select="@name"/>
      <xsl:value-of select="concat(@type, ' ', @name, '&#10;')"/>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
