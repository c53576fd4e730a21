<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html"/>
  <xsl:variable name="units" select="document('units.xml')/units"/>
  <xsl:template match="/report">
    <ul>
      <xsl:for-each select="value">
        <xsl:variable name="unit" select="@unit"/>
        <li><xsl:value-of select="."/><xsl:text> </xsl:text><xsl:value-of select="$units/unit[@id=$unit]"/></li>
      </xsl:for-each>
    </ul>
  </xsl:template>
</xsl:stylesheet>
