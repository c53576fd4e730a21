<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template name="label">
    <xsl:param name="text"/>
    <b><xsl:value-of select="$text"/></b>
  </xsl:template>
</xsl:stylesheet>
