<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <p>start</p>
    <xsl:message terminate="yes">The report has no data.</xsl:message>
  </xsl:template>
</xsl:stylesheet>
