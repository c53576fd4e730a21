<?xml version="1.0" encoding="windows-1252" ?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" indent="no"/>
  <xsl:template match="/item">
    <div class="item">
      <h1><xsl:value-of select="@name"/></h1>
      <xsl:apply-templates select="part"/>
      <p>$REPORT_MENU</p>
    </div>
  </xsl:template>
  <xsl:template match="part">
    <h2><xsl:value-of select="position()"/>. <xsl:value-of select="@name"/></h2>
    <table>
      <xsl:for-each select="property">
        <tr><td><xsl:value-of select="@name"/></td><td><xsl:value-of select="."/></td></tr>
      </xsl:for-each>
    </table>
  </xsl:template>
</xsl:stylesheet>
