<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.1" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <xsl:document href="@OUT@" method="text">written</xsl:document>
    <p>done</p>
  </xsl:template>
</xsl:stylesheet>
