<?xml version="1.0" encoding="windows-1252" ?>
<!-- The home page's panel of the latest exercise statistics. The page puts its
     menu in place of "$EXOSTATS_MENU". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="trlatest.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <xsl:call-template name="tovi-latest-style"/>
    <div class="title"><xsl:value-of select="part/@name"/></div>
    <div class="section">$EXOSTATS_MENU</div>
    <div class="property"><b><xsl:value-of select="header/@name"/></b></div>
    <xsl:call-template name="tovi-latest-parts"/>
  </xsl:template>
</xsl:stylesheet>
