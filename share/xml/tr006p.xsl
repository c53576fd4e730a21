<?xml version="1.0" encoding="windows-1252" ?>
<!-- The latest body statistics for printing and for the HTML
     export: the content that the print page puts into its "data" element
     and the export wraps in a page with the print rules. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="trlatest.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <xsl:call-template name="tovi-latest-style"/>
    <div class="title"><xsl:value-of select="part/@name"/></div>
    <div class="property"><xsl:value-of select="header/@name"/></div>
    <xsl:call-template name="tovi-latest-parts"/>
  </xsl:template>
</xsl:stylesheet>
