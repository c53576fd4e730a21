<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="windows-1252" omit-xml-declaration="yes"/>
  <xsl:template match="/item">
    <span title="{@name}"><xsl:value-of select="@name"/></span>
  </xsl:template>
</xsl:stylesheet>
